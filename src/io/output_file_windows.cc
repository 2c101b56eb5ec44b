// The output file on Windows: the same promises as output_file.cc with
// Windows' own calls. Names are held in UTF-8 and used as wide characters.
#include "io/output_file.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "io/windows_system.h"

namespace zelmo {

namespace {

constexpr std::wstring_view TEMPORARY_MARK = L".zelmo-";
constexpr std::wstring_view TEMPORARY_LETTERS = L"abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int TEMPORARY_LETTER_COUNT = 6;
constexpr int TEMPORARY_TRIES = 100;
// The longest file name, in UTF-16 units.
constexpr std::size_t NAME_LIMIT = 255;
constexpr DWORD COPY_BUFFER_SIZE = 1 << 16;
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD REPLACE_FLAGS = REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS;

// What the console handler, which runs on a thread of its own, shares with
// the run, under one lock: the files it removes when it ends the run (the
// outputs' temporary files and the earlier files kept aside), and whether
// the run is putting files in place, when it must wait.
SRWLOCK consoleLock = SRWLOCK_INIT;
bool interruptsHeld = false;  // holdInterrupts() until releaseInterrupts()
int criticalSteps = 0;        // an output file's own step that must not be cut
constexpr DWORD NO_EVENT = 0xFFFFFFFF;
DWORD deferredEvent = NO_EVENT;  // the first event that came meanwhile

// Never destroyed, so that an event during the program's exit finds it.
std::vector<std::wstring>& pendingNames() {
  static auto* names = new std::vector<std::wstring>;
  return *names;
}

class ConsoleLock {
 public:
  ConsoleLock() { AcquireSRWLockExclusive(&consoleLock); }
  ~ConsoleLock() { ReleaseSRWLockExclusive(&consoleLock); }
  ConsoleLock(const ConsoleLock&) = delete;
  ConsoleLock& operator=(const ConsoleLock&) = delete;
};

int setPending(const std::wstring& name) {
  ConsoleLock lock;
  std::vector<std::wstring>& names = pendingNames();
  for (std::size_t slot = 0; slot < names.size(); ++slot) {
    if (!names[slot].empty()) continue;
    names[slot] = name;
    return static_cast<int>(slot);
  }
  names.push_back(name);
  return static_cast<int>(names.size() - 1);
}

void clearPending(int& slot) {
  if (slot >= 0) {
    ConsoleLock lock;
    pendingNames()[static_cast<std::size_t>(slot)].clear();
  }
  slot = -1;
}

// Removes the pending files and ends the program with the exit status a
// shell on Linux gives for the matching signal. With the lock held, so
// that no step starts meanwhile.
void endByEvent(DWORD event) {
  // The temporary files are open with FILE_SHARE_DELETE: each goes when the
  // process ends and its handle is closed.
  for (const std::wstring& name : pendingNames())
    if (!name.empty()) DeleteFileW(name.c_str());
  int signal = event == CTRL_C_EVENT ? SIGINT : event == CTRL_BREAK_EVENT ? SIGBREAK : SIGTERM;
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(128 + signal));
}

// With the lock held: an event that came while the files were being put in
// place ends the program once they stand.
void endIfDeferred() {
  if (!interruptsHeld && criticalSteps == 0 && deferredEvent != NO_EVENT) endByEvent(deferredEvent);
}

BOOL WINAPI onConsoleEvent(DWORD event) {
  {
    ConsoleLock lock;
    if (!interruptsHeld && criticalSteps == 0) endByEvent(event);
    if (deferredEvent == NO_EVENT) deferredEvent = event;
  }
  // Ctrl-C and Ctrl-Break, handled, let the run go on to the end of the
  // step. A closed console, logoff or shutdown ends the process as soon as
  // the handler returns: it waits here until the step that ends the
  // deferral ends the program, or the program ends on its own.
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  Sleep(INFINITE);
  return TRUE;
}

// An output file's step that must not be cut by a console event (a rename
// pair, a copy over the file): the event waits until it is over.
class CriticalStep {
 public:
  CriticalStep() {
    ConsoleLock lock;
    ++criticalSteps;
  }
  ~CriticalStep() {
    ConsoleLock lock;
    --criticalSteps;
    endIfDeferred();
  }
  CriticalStep(const CriticalStep&) = delete;
  CriticalStep& operator=(const CriticalStep&) = delete;
};

HANDLE handleOf(void* handle) { return handle == nullptr ? INVALID_HANDLE_VALUE : static_cast<HANDLE>(handle); }
void* keptHandle(HANDLE handle) { return handle == INVALID_HANDLE_VALUE ? nullptr : handle; }

// Closes a HANDLE when it goes out of scope.
class OpenFile {
 public:
  explicit OpenFile(HANDLE handle) : handle_(handle) {}
  ~OpenFile() { close(); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  HANDLE get() const { return handle_; }
  bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool close() {
    bool closed = !isOpen() || CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// A file's identity, which tells one file however it is named (case,
// short name, link, ".."): its volume's serial number and its index there.
struct FileIdentity {
  unsigned long long volume = 0;
  FILE_ID_128 index{};
};

bool identityOf(HANDLE handle, FileIdentity& identity) {
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || GetFileType(handle) != FILE_TYPE_DISK) return false;
  FILE_ID_INFO info;
  if (GetFileInformationByHandleEx(handle, FileIdInfo, &info, sizeof info)) {
    identity.volume = info.VolumeSerialNumber;
    identity.index = info.FileId;
    return true;
  }
  // A file system without the long indexes (FAT) gives the short ones.
  BY_HANDLE_FILE_INFORMATION old;
  if (!GetFileInformationByHandle(handle, &old)) return false;
  unsigned long long index = (static_cast<unsigned long long>(old.nFileIndexHigh) << 32) | old.nFileIndexLow;
  identity.volume = old.dwVolumeSerialNumber;
  identity.index = FILE_ID_128{};
  std::memcpy(identity.index.Identifier, &index, sizeof index);
  return true;
}

bool identityOf(const std::wstring& name, FileIdentity& identity) {
  OpenFile file(openToLookAt(name));
  return identityOf(file.get(), identity);
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  // Wine knows no volume (0) for the standard handles Linux gave it: there
  // the index alone decides, which errs toward refusing.
  bool sameVolume = a.volume == b.volume || a.volume == 0 || b.volume == 0;
  return sameVolume && std::memcmp(a.index.Identifier, b.index.Identifier, sizeof a.index.Identifier) == 0;
}

std::wstring randomLetters() {
  static std::atomic<unsigned long long> counter{0};
  unsigned long long state = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^
                             (++counter * 0x9E3779B97F4A7C15ull);
  LARGE_INTEGER ticks;
  if (QueryPerformanceCounter(&ticks)) state ^= static_cast<unsigned long long>(ticks.QuadPart) * 0xBF58476D1CE4E5B9ull;
  std::wstring letters;
  for (int i = 0; i < TEMPORARY_LETTER_COUNT; ++i) {
    state ^= state >> 31;
    state *= 0x94D049BB133111EBull;
    letters += TEMPORARY_LETTERS[state % TEMPORARY_LETTERS.size()];
  }
  return letters;
}

// The start of the names of the files made beside `target` (the new file
// before it is put in place, the earlier one kept aside): ".NAME.zelmo-",
// to which six random letters are added.
std::wstring prefixBeside(const std::wstring& target) {
  std::size_t start = fileNameStart(target);
  std::wstring name = L"." + target.substr(start) + std::wstring(TEMPORARY_MARK);
  if (name.size() + TEMPORARY_LETTER_COUNT > NAME_LIMIT) name = L".zelmo" + std::wstring(TEMPORARY_MARK);
  return target.substr(0, start) + name;
}

// The same in the user's temporary folder; empty when there is none.
std::wstring prefixInTemporaryFolder() {
  wchar_t folder[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return {};
  return std::wstring(folder, length) + L"zelmo" + std::wstring(TEMPORARY_MARK);
}

// Makes a new file named `prefix` and six random letters, shared for
// deleting so that the console handler can remove it; INVALID_HANDLE_VALUE
// with GetLastError() set when it cannot.
HANDLE makeNewFile(const std::wstring& prefix, std::wstring& name) {
  for (int tries = 0; tries < TEMPORARY_TRIES; ++tries) {
    name = prefix + randomLetters();
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// A name that `prefix` and six random letters make and that holds nothing
// (as far as can be told); empty when none is found.
std::wstring freeName(const std::wstring& prefix) {
  for (int tries = 0; tries < TEMPORARY_TRIES; ++tries) {
    std::wstring name = prefix + randomLetters();
    if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return name;
  }
  return {};
}

// Writes all `size` bytes; false with GetLastError() set on a failure.
bool writeAll(HANDLE handle, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD part = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD done = 0;
    if (!WriteFile(handle, data, part, &done, nullptr)) return false;
    data += done;
    size -= done;
  }
  return true;
}

std::string lastErrorText() { return windowsErrorText(GetLastError()); }

bool isDiskFull(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

bool moveTo(HANDLE file, long long offset) {
  LARGE_INTEGER position;
  position.QuadPart = offset;
  return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != 0;
}

bool cutAt(HANDLE file, long long size) { return moveTo(file, size) && SetEndOfFile(file); }

// Makes room for `size` bytes in `file`, which holds `oldSize`, without
// changing a byte of it: its clusters are reserved where the file system
// can (NTFS), or the new part is written with zeros, and cut off again if
// the disk is full. False with GetLastError() set.
bool reserve(HANDLE file, long long oldSize, long long size) {
  if (size <= oldSize) return true;
  FILE_ALLOCATION_INFO allocation;
  allocation.AllocationSize.QuadPart = size;
  if (SetFileInformationByHandle(file, FileAllocationInfo, &allocation, sizeof allocation)) return true;
  if (isDiskFull(GetLastError())) return false;
  std::string zeros(COPY_BUFFER_SIZE, '\0');
  bool ok = moveTo(file, oldSize);
  for (long long at = oldSize; ok && at < size; at += COPY_BUFFER_SIZE)
    ok = writeAll(file, zeros.data(), static_cast<std::size_t>(std::min<long long>(COPY_BUFFER_SIZE, size - at)));
  if (ok) return true;
  DWORD error = GetLastError();
  cutAt(file, oldSize);
  SetLastError(error);
  return false;
}

// Copies what is left of `source` to `target` from where each stands;
// false with GetLastError() set.
bool copyRest(HANDLE source, HANDLE target) {
  std::string buffer(COPY_BUFFER_SIZE, '\0');
  for (;;) {
    DWORD count = 0;
    if (ReadFile(source, buffer.data(), COPY_BUFFER_SIZE, &count, nullptr) == 0) return false;
    if (count == 0) return true;
    if (!writeAll(target, buffer.data(), count)) return false;
  }
}

// Writes the bytes of the file `from` over the file `to`, which stays the
// file it is (its attributes, access rights and links stay): the new size
// is reserved first, so that a full disk fails before the first byte
// changes; then the bytes are written from the start, and the file is cut
// to their size. False with `error` set; `changed` tells whether the file's
// bytes may have changed by then.
bool copyBytesOver(const std::wstring& from, const std::wstring& to, std::string& error, bool& changed) {
  changed = false;
  OpenFile source(CreateFileW(from.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!source.isOpen()) {
    error = lastErrorText();
    return false;
  }
  OpenFile target(CreateFileW(to.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  LARGE_INTEGER oldSize;
  if (!target.isOpen() || !GetFileSizeEx(source.get(), &size) || !GetFileSizeEx(target.get(), &oldSize) ||
      !reserve(target.get(), oldSize.QuadPart, size.QuadPart)) {
    error = lastErrorText();
    return false;
  }
  changed = true;
  bool ok = moveTo(target.get(), 0) && copyRest(source.get(), target.get());
  ok = ok && cutAt(target.get(), size.QuadPart);
  if (!ok) error = lastErrorText();
  if (!target.close() && ok) {
    error = lastErrorText();
    ok = false;
  }
  return ok;
}

// Copies the file `from` to a new file made with `prefix`; its name in
// `copy`. False with `error` set.
bool copyToNewFile(const std::wstring& from, const std::wstring& prefix, std::wstring& copy, std::string& error) {
  OpenFile source(CreateFileW(from.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!source.isOpen()) {
    error = lastErrorText();
    return false;
  }
  if (prefix.empty()) {
    error = windowsErrorText(ERROR_PATH_NOT_FOUND);
    return false;
  }
  OpenFile target(makeNewFile(prefix, copy));
  bool made = target.isOpen();
  bool ok = made && copyRest(source.get(), target.get());
  if (!ok) error = lastErrorText();
  if (!target.close() && ok) {
    error = lastErrorText();
    ok = false;
  }
  if (!ok && made) DeleteFileW(copy.c_str());
  return ok;
}

}  // namespace

bool OutputFile::openDirectly(std::string& failure) {
  HANDLE handle = CreateFileW(wideName(target_).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  handle_ = keptHandle(handle);
  if (handle_ == nullptr) failure = lastErrorText();
  return handle_ != nullptr;
}

OutputFile::~OutputFile() {
  if (handle_ != nullptr) CloseHandle(handleOf(handle_));
  handle_ = nullptr;
  discard();
  settle();
}

bool OutputFile::create(const std::string& name, const OutputRules& rules, std::string& failure) {
  std::wstring typed = wideName(name);
  target_ = name;
  inPlaceAllowed_ = rules.inPlace;
  OpenFile look(openToLookAt(typed));
  bool exists = look.isOpen();
  if (!exists && GetLastError() == ERROR_PATH_NOT_FOUND) {
    failure = "Path not found";
    return false;
  }
  if (!exists && GetLastError() == ERROR_CANT_RESOLVE_FILENAME) {
    failure = LINK_LOOP;
    return false;
  }
  bool inPlace = false;
  if (exists) {
    // Devices (NUL, COM1) and pipes are written directly.
    if (GetFileType(look.get()) != FILE_TYPE_DISK) {
      look.close();
      return openDirectly(failure);
    }
    BY_HANDLE_FILE_INFORMATION info;
    bool known = GetFileInformationByHandle(look.get(), &info) != 0;
    DWORD error = GetLastError();
    std::wstring resolved = finalPath(look.get(), typed);
    look.close();
    if (!known) {
      failure = windowsErrorText(error);
      return false;
    }
    // A folder, or a file its owner protected from writing, stays as it is.
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
      failure = windowsErrorText(ERROR_ACCESS_DENIED);
      return false;
    }
    // Replaced by a rename, the file goes aside: that takes the right to
    // delete it, and no other program may have it open without sharing
    // that. A file that may be written but not so replaced is written in
    // place, when the rules allow it.
    OpenFile trial(CreateFileW(resolved.c_str(), GENERIC_WRITE | DELETE, SHARE_ALL, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!trial.isOpen()) {
      DWORD refusal = GetLastError();
      OpenFile writable(CreateFileW(resolved.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!writable.isOpen()) {
        failure = lastErrorText();
        return false;
      }
      if (!rules.inPlace) {
        failure = refusal == ERROR_ACCESS_DENIED ? std::string(NO_NEW_FILE) : windowsErrorText(refusal);
        return false;
      }
      inPlace = true;
    }
    target_ = utf8Name(resolved);
  }
  if (!inPlace && !makeTemporary(utf8Name(prefixBeside(wideName(target_))))) {
    DWORD error = GetLastError();
    // An existing file in a folder that takes no new file cannot be
    // replaced; it is written in place only when the rules allow it.
    if (!exists || error != ERROR_ACCESS_DENIED) {
      failure = error == ERROR_PATH_NOT_FOUND ? "Path not found" : windowsErrorText(error);
      return false;
    }
    if (!rules.inPlace) {
      failure = NO_NEW_FILE;
      return false;
    }
    inPlace = true;
  }
  if (inPlace) {
    // Made in the user's temporary folder, and copied over the file once
    // complete, which keeps the file as it was until then.
    std::wstring prefix = prefixInTemporaryFolder();
    if (prefix.empty() || !makeTemporary(utf8Name(prefix))) {
      failure = prefix.empty() ? windowsErrorText(ERROR_PATH_NOT_FOUND) : lastErrorText();
      return false;
    }
    copyOnCommit_ = true;
  }
  return true;
}

bool OutputFile::write(const char* data, std::size_t size) {
  if (writeAll(handleOf(handle_), data, size)) return true;
  error_ = lastErrorText();
  return false;
}

bool OutputFile::finish() {
  if (handle_ == nullptr) return true;
  bool closed = CloseHandle(handleOf(handle_)) != 0;
  handle_ = nullptr;
  if (!closed) {
    error_ = lastErrorText();
    return false;
  }
  return true;
}

// Makes a new file whose name is `prefix` and six random letters; false with
// GetLastError() set.
bool OutputFile::makeTemporary(const std::string& prefix) {
  std::wstring name;
  HANDLE handle = makeNewFile(wideName(prefix), name);
  if (handle == INVALID_HANDLE_VALUE) return false;
  handle_ = handle;
  temporary_ = utf8Name(name);
  pendingSlot_ = setPending(name);
  return true;
}

bool OutputFile::keepEarlier() {
  keepsEarlier_ = true;
  // Renamed, the earlier file goes aside at commit, under a name beside it.
  if (temporary_.empty() || !copyOnCommit_ || !earlier_.empty()) return true;
  // Written in place, the file's bytes are copied aside first.
  std::wstring copy;
  if (!copyToNewFile(wideName(target_), prefixInTemporaryFolder(), copy, error_)) return false;
  earlier_ = utf8Name(copy);
  earlierSlot_ = setPending(copy);
  return true;
}

// Writes the finished temporary file's bytes over the target, for a file
// that cannot be replaced by a rename, and removes the temporary file.
bool OutputFile::copyOverTarget() {
  bool changed = false;
  bool ok = copyBytesOver(wideName(temporary_), wideName(target_), error_, changed);
  if (!ok && changed && !earlier_.empty()) {
    // The copy broke off (a failing disk): the earlier bytes go back, or
    // stay where they were copied, for the user.
    std::string ignored;
    if (!copyBytesOver(wideName(earlier_), wideName(target_), ignored, changed)) {
      clearPending(earlierSlot_);
      earlierLeft_ = true;
      error_ += "; the earlier file is kept as " + earlier_;
    }
  }
  discard();
  return ok;
}

bool OutputFile::commitByRename() {
  std::wstring temporary = wideName(temporary_);
  std::wstring target = wideName(target_);
  // A name that holds nothing takes the file by a rename that replaces
  // nothing.
  if (MoveFileExW(temporary.c_str(), target.c_str(), 0)) {
    heldNothing_ = true;
    return true;
  }
  DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
    // ReplaceFileW keeps the earlier file's attributes and access rights.
    // The earlier file goes aside under a name beside it, so that no
    // failure midway loses it, and restore() can put it back.
    std::wstring backup = freeName(prefixBeside(target));
    if (backup.empty()) {
      error_ = windowsErrorText(ERROR_FILE_EXISTS);
      return false;
    }
    earlierSlot_ = setPending(backup);
    if (ReplaceFileW(target.c_str(), temporary.c_str(), backup.c_str(), REPLACE_FLAGS, nullptr, nullptr)) {
      earlier_ = utf8Name(backup);
      heldNothing_ = false;
      return true;
    }
    error = GetLastError();
    // The earlier file went aside, but the new one could not follow.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) MoveFileExW(backup.c_str(), target.c_str(), 0);
    clearPending(earlierSlot_);
  }
  // A file that another program has open without sharing its deletion, or
  // that may be written but not removed.
  if (inPlaceAllowed_ && (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                          error == ERROR_UNABLE_TO_REMOVE_REPLACED)) {
    copyOnCommit_ = true;
    if (keepsEarlier_ && !keepEarlier()) return false;
    return copyOverTarget();
  }
  error_ = windowsErrorText(error);
  return false;
}

bool OutputFile::commit() {
  if (!finish()) return false;
  if (temporary_.empty()) return true;
  CriticalStep step;
  bool ok = copyOnCommit_ ? copyOverTarget() : commitByRename();
  if (!ok) return false;
  clearPending(pendingSlot_);
  temporary_.clear();
  committed_ = true;
  if (!keepsEarlier_) settle();
  return true;
}

bool OutputFile::restore() {
  if (!committed_) return true;  // nothing was put in place, or it was written directly
  CriticalStep step;
  std::wstring target = wideName(target_);
  if (heldNothing_) {
    if (!DeleteFileW(target.c_str())) {
      error_ = lastErrorText();
      return false;
    }
    committed_ = false;
    return true;
  }
  if (earlier_.empty()) {
    error_ = "the earlier file was not kept";
    return false;
  }
  std::wstring earlier = wideName(earlier_);
  bool ok = false;
  if (copyOnCommit_) {
    bool changed = false;
    ok = copyBytesOver(earlier, target, error_, changed);
    if (ok) DeleteFileW(earlier.c_str());
  } else {
    // The earlier file itself goes back, as it was.
    ok = MoveFileExW(earlier.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ||
         ReplaceFileW(target.c_str(), earlier.c_str(), nullptr, REPLACE_FLAGS, nullptr, nullptr);
    if (!ok) error_ = lastErrorText();
  }
  clearPending(earlierSlot_);
  if (!ok) {
    // The earlier file stays where it is, for the user.
    error_ += "; the earlier file is kept as " + utf8Name(withoutLongPrefix(earlier));
    earlierLeft_ = true;
    return false;
  }
  earlier_.clear();
  committed_ = false;
  return true;
}

void OutputFile::settle() {
  if (earlier_.empty() || earlierLeft_) return;
  clearPending(earlierSlot_);
  DeleteFileW(wideName(earlier_).c_str());
  earlier_.clear();
}

void OutputFile::discard() {
  if (temporary_.empty()) return;
  clearPending(pendingSlot_);
  if (handle_ != nullptr) {
    CloseHandle(handleOf(handle_));
    handle_ = nullptr;
  }
  DeleteFileW(wideName(temporary_).c_str());
  temporary_.clear();
}

bool standardOutputIsInput(int inputDescriptor) {
  FileIdentity output;
  FileIdentity input;
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE opened = reinterpret_cast<HANDLE>(_get_osfhandle(inputDescriptor));
  return console != INVALID_HANDLE_VALUE && console != nullptr && opened != INVALID_HANDLE_VALUE &&
         GetFileType(console) == FILE_TYPE_DISK && identityOf(console, output) && identityOf(opened, input) &&
         sameFile(output, input);
}

// Windows names standard output by no file name but CON, which is no pipe.
bool reachesStandardOutput(const std::string& /*name*/) { return false; }

std::string sameFileFault(const std::string& outputName, int inputDescriptor) {
  FileIdentity output;
  if (!identityOf(wideName(outputName), output)) return {};
  FileIdentity other;
  HANDLE input = reinterpret_cast<HANDLE>(_get_osfhandle(inputDescriptor));
  if (identityOf(input, other) && sameFile(output, other)) return std::string(IS_THE_INPUT);
  if (identityOf(GetStdHandle(STD_OUTPUT_HANDLE), other) && sameFile(output, other)) return "is standard output";
  if (identityOf(GetStdHandle(STD_ERROR_HANDLE), other) && sameFile(output, other)) return "is standard error";
  return {};
}

bool namesOneFile(const std::string& first, const std::string& second) {
  FileIdentity one;
  FileIdentity other;
  bool firstExists = identityOf(wideName(first), one);
  bool secondExists = identityOf(wideName(second), other);
  if (firstExists && secondExists) return sameFile(one, other);
  if (firstExists != secondExists) return false;
  // Windows' names are one name in any case.
  std::wstring a = resolvedPath(first);
  std::wstring b = resolvedPath(second);
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

void handleInterrupts() { SetConsoleCtrlHandler(onConsoleEvent, TRUE); }

void holdInterrupts() {
  ConsoleLock lock;
  interruptsHeld = true;
}

void releaseInterrupts() {
  ConsoleLock lock;
  interruptsHeld = false;
  endIfDeferred();
}

}  // namespace zelmo
