// The output file on Windows: the same promises as output_file.cc with
// Windows' own calls. Names are held in UTF-8 and used as wide characters.
#include "io/output_file.h"

#include <io.h>
#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <string>

#include "io/windows_system.h"

namespace zelmo {

namespace {

constexpr std::wstring_view TEMPORARY_MARK = L".zelmo-";
constexpr std::wstring_view TEMPORARY_LETTERS = L"abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int TEMPORARY_LETTER_COUNT = 6;
constexpr int TEMPORARY_TRIES = 100;
// The longest file name, in UTF-16 units, and the longest path.
constexpr std::size_t NAME_LIMIT = 255;
constexpr std::size_t PATH_LIMIT = 32767;
constexpr DWORD COPY_BUFFER_SIZE = 1 << 16;
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The temporary files that Ctrl-C must remove (the output file's and the
// report's). The console handler runs on a thread of its own.
constexpr int PENDING_SLOTS = 2;
wchar_t pendingNames[PENDING_SLOTS][PATH_LIMIT + 1];
std::atomic<bool> pending[PENDING_SLOTS];

int setPending(const std::wstring& name) {
  if (name.size() > PATH_LIMIT) return -1;
  for (int slot = 0; slot < PENDING_SLOTS; ++slot) {
    if (pending[slot].load()) continue;
    name.copy(pendingNames[slot], name.size());
    pendingNames[slot][name.size()] = L'\0';
    pending[slot].store(true);  // the name before the flag
    return slot;
  }
  return -1;
}

void clearPending(int& slot) {
  if (slot >= 0) pending[slot].store(false);
  slot = -1;
}

// The exit statuses a shell on Linux gives for the matching signals.
BOOL WINAPI onConsoleEvent(DWORD event) {
  // The temporary files are open with FILE_SHARE_DELETE: each goes when the
  // process ends and its handle is closed.
  for (int slot = 0; slot < PENDING_SLOTS; ++slot)
    if (pending[slot].load()) DeleteFileW(pendingNames[slot]);
  int signal = event == CTRL_C_EVENT ? SIGINT : event == CTRL_BREAK_EVENT ? SIGBREAK : SIGTERM;
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(128 + signal));
  return TRUE;
}

HANDLE handleOf(void* handle) { return handle == nullptr ? INVALID_HANDLE_VALUE : static_cast<HANDLE>(handle); }
void* keptHandle(HANDLE handle) { return handle == INVALID_HANDLE_VALUE ? nullptr : handle; }

// Opens a name for its attributes alone: files, folders and devices.
HANDLE openToLookAt(const std::wstring& name) {
  return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, SHARE_ALL, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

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
  HANDLE handle = openToLookAt(name);
  bool known = identityOf(handle, identity);
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  return known;
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  // Wine knows no volume (0) for the standard handles Linux gave it: there
  // the index alone decides, which errs toward refusing.
  bool sameVolume = a.volume == b.volume || a.volume == 0 || b.volume == 0;
  return sameVolume && std::memcmp(a.index.Identifier, b.index.Identifier, sizeof a.index.Identifier) == 0;
}

// The path the system opens through links, with the file's own spelling.
std::wstring finalPath(HANDLE handle, const std::wstring& fallback) {
  std::wstring path(PATH_LIMIT + 1, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length > PATH_LIMIT) return fallback;
  path.resize(length);
  return path;
}

// Where the folder part of a path ends: after its last "\", "/" or the
// drive's ":"; 0 for a bare file name.
std::size_t fileNameStart(const std::wstring& path) {
  std::size_t end = path.find_last_of(L"\\/:");
  return end == std::wstring::npos ? 0 : end + 1;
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
  discard();
}

bool OutputFile::create(const std::string& name, const OutputRules& /*rules*/, std::string& failure) {
  std::wstring typed = wideName(name);
  target_ = name;
  HANDLE look = openToLookAt(typed);
  bool exists = look != INVALID_HANDLE_VALUE;
  if (!exists && GetLastError() == ERROR_PATH_NOT_FOUND) {
    failure = "Path not found";
    return false;
  }
  if (exists) {
    // Devices (NUL, COM1) and pipes are written directly.
    if (GetFileType(look) != FILE_TYPE_DISK) {
      CloseHandle(look);
      return openDirectly(failure);
    }
    BY_HANDLE_FILE_INFORMATION info;
    bool known = GetFileInformationByHandle(look, &info) != 0;
    DWORD error = GetLastError();
    std::wstring resolved = finalPath(look, typed);
    CloseHandle(look);
    if (!known) {
      failure = windowsErrorText(error);
      return false;
    }
    // A folder, or a file its owner protected from writing, stays as it is.
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
      failure = windowsErrorText(ERROR_ACCESS_DENIED);
      return false;
    }
    HANDLE trial = CreateFileW(resolved.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (trial == INVALID_HANDLE_VALUE) {
      failure = lastErrorText();
      return false;
    }
    CloseHandle(trial);
    target_ = utf8Name(resolved);
    replaces_ = true;
  }
  std::wstring target = wideName(target_);
  std::size_t start = fileNameStart(target);
  std::wstring temporaryName = L"." + target.substr(start) + std::wstring(TEMPORARY_MARK);
  if (temporaryName.size() + TEMPORARY_LETTER_COUNT > NAME_LIMIT) temporaryName = L".zelmo" + std::wstring(TEMPORARY_MARK);
  if (!makeTemporary(utf8Name(target.substr(0, start) + temporaryName))) {
    DWORD error = GetLastError();
    // A writable file in a folder that takes no new file: the output is
    // made in the user's temporary folder and copied over the file once
    // complete, which keeps the file as it was until then.
    wchar_t folder[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    bool elsewhere = exists && error == ERROR_ACCESS_DENIED && length > 0 && length <= MAX_PATH &&
                     makeTemporary(utf8Name(std::wstring(folder, length) + L"zelmo" + std::wstring(TEMPORARY_MARK)));
    if (!elsewhere) {
      failure = error == ERROR_PATH_NOT_FOUND ? "Path not found" : windowsErrorText(error);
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
  std::wstring start = wideName(prefix);
  for (int tries = 0; tries < TEMPORARY_TRIES; ++tries) {
    std::wstring name = start + randomLetters();
    // Shared for deleting, so that the console handler can remove it.
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return false;
    }
    handle_ = handle;
    temporary_ = utf8Name(name);
    pendingSlot_ = setPending(name);
    return true;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return false;
}

// Writes the finished temporary file's bytes over the target, for a file
// that cannot be replaced (a folder that takes no new file, or a file that
// may be written but not removed).
bool OutputFile::copyOverTarget() {
  HANDLE from = CreateFileW(wideName(temporary_).c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE to = from == INVALID_HANDLE_VALUE
                  ? INVALID_HANDLE_VALUE
                  : CreateFileW(wideName(target_).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = to != INVALID_HANDLE_VALUE;
  std::string buffer(COPY_BUFFER_SIZE, '\0');
  while (ok) {
    DWORD count = 0;
    if (!ReadFile(from, buffer.data(), COPY_BUFFER_SIZE, &count, nullptr)) ok = false;
    if (!ok || count == 0) break;
    ok = writeAll(to, buffer.data(), count);
  }
  if (!ok && error_.empty()) error_ = lastErrorText();
  if (to != INVALID_HANDLE_VALUE && !CloseHandle(to) && ok) {
    error_ = lastErrorText();
    ok = false;
  }
  if (from != INVALID_HANDLE_VALUE) CloseHandle(from);
  return ok;
}

bool OutputFile::commit() {
  if (!finish()) return false;
  if (temporary_.empty()) return true;
  bool copied = copyOnCommit_;
  if (!copied) {
    std::wstring temporary = wideName(temporary_);
    std::wstring target = wideName(target_);
    // ReplaceFileW keeps the earlier file's attributes and access rights; a
    // file that has gone meanwhile, or none at all, is a plain rename.
    bool done = replaces_ && ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                          REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                          nullptr, nullptr);
    DWORD error = done ? ERROR_SUCCESS : GetLastError();
    if (!done && (!replaces_ || error == ERROR_FILE_NOT_FOUND)) {
      done = MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
      error = done ? ERROR_SUCCESS : GetLastError();
    }
    if (!done) {
      if (error != ERROR_ACCESS_DENIED && error != ERROR_UNABLE_TO_REMOVE_REPLACED) {
        error_ = windowsErrorText(error);
        return false;
      }
      copied = true;  // a file that may be written but not removed
    }
  }
  if (copied) {
    bool ok = copyOverTarget();
    discard();
    return ok;
  }
  clearPending(pendingSlot_);
  temporary_.clear();
  return true;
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

std::string sameFileFault(const std::string& outputName, int inputDescriptor) {
  FileIdentity output;
  if (!identityOf(wideName(outputName), output)) return {};
  FileIdentity other;
  HANDLE input = reinterpret_cast<HANDLE>(_get_osfhandle(inputDescriptor));
  if (identityOf(input, other) && sameFile(output, other)) return "is the input file";
  if (identityOf(GetStdHandle(STD_OUTPUT_HANDLE), other) && sameFile(output, other)) return "is standard output";
  if (identityOf(GetStdHandle(STD_ERROR_HANDLE), other) && sameFile(output, other)) return "is standard error";
  return {};
}

namespace {

// A name that names no file yet as the system would create it: the full
// path, its folder resolved where it exists.
std::wstring resolvedPath(const std::string& name) {
  std::wstring typed = wideName(name);
  std::wstring full(PATH_LIMIT + 1, L'\0');
  DWORD length = GetFullPathNameW(typed.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length > PATH_LIMIT) return typed;
  full.resize(length);
  std::size_t start = fileNameStart(full);
  HANDLE folder = openToLookAt(full.substr(0, start));
  if (folder == INVALID_HANDLE_VALUE) return full;
  std::wstring folderPath = finalPath(folder, full.substr(0, start));
  CloseHandle(folder);
  if (!folderPath.empty() && folderPath.back() != L'\\') folderPath += L'\\';
  return folderPath + full.substr(start);
}

}  // namespace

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

}  // namespace zelmo

namespace zelmo {
bool OutputFile::keepEarlier() { return true; }
bool OutputFile::restore() { return true; }
void OutputFile::settle() {}
void holdInterrupts() {}
void releaseInterrupts() {}
}  // namespace zelmo
