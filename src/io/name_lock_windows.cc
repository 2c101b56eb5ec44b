// The lock on a name on Windows: the lock file is opened shared and marked
// to be deleted when its last handle closes, so that it goes when the lock
// is let go or the process dies, and a byte of it is locked with
// LockFileEx, which another run's lock waits for.
#include "io/name_lock.h"

#include <windows.h>

#include <string>

#include "io/output_file.h"
#include "io/windows_system.h"

namespace zelmo {

namespace {

constexpr std::wstring_view LOCK_SUFFIX = L".zelmo-lock";
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The longest file name, in UTF-16 units.
constexpr std::size_t NAME_LIMIT = 255;
// The byte locked: far past the end of any file, so that where the named
// file itself is locked, the lock (which Windows enforces on reads and
// writes) keeps no one from its bytes.
constexpr DWORD LOCKED_OFFSET_HIGH = 0x7FFFFFFF;
// A lock file that another run is letting go is deleted when its handle
// closes; until then it cannot be opened: tried again for a while.
constexpr int DELETE_PENDING_TRIES = 200;
constexpr DWORD DELETE_PENDING_PAUSE_MS = 5;

// Windows compares names by their upper-case letters.
std::wstring upperCase(const std::wstring& text) {
  if (text.empty()) return text;
  int size = static_cast<int>(text.size());
  int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(), size, nullptr, 0, nullptr,
                             nullptr, 0);
  if (length <= 0) return text;
  std::wstring upper(static_cast<std::size_t>(length), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(), size, upper.data(), length, nullptr, nullptr,
                0);
  return upper;
}

// The lock file's name beside `path`: ".NAME.zelmo-lock"; for a name too
// long for that, a name made from the whole path's key.
std::wstring lockFileFor(const std::wstring& path) {
  std::size_t start = fileNameStart(path);
  std::wstring name = L"." + path.substr(start) + std::wstring(LOCK_SUFFIX);
  if (name.size() > NAME_LIMIT) {
    unsigned long long hash = 14695981039346656037ull;  // FNV-1a
    for (wchar_t unit : upperCase(withoutLongPrefix(path)))
      hash = (hash ^ static_cast<unsigned>(unit)) * 1099511628211ull;
    wchar_t digits[17];
    swprintf(digits, 17, L"%016llx", hash);
    name = L".zelmo-" + std::wstring(digits) + std::wstring(LOCK_SUFFIX);
  }
  return path.substr(0, start) + name;
}

HANDLE openLockFile(const std::wstring& name) {
  for (int tries = 0;; ++tries) {
    // A lock file this run makes goes when it is let go; one that stands
    // there already (another run's, or a file of the user's that bears the
    // name) is locked as it is and never deleted.
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, SHARE_ALL, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
      handle = CreateFileW(name.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
      if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) continue;  // let go of meanwhile
    }
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED) return handle;
    // Refused while the file is there: it is being deleted. Refused where
    // there is none: the folder takes no new file.
    bool absent = GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
    if (absent || tries == DELETE_PENDING_TRIES) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    Sleep(DELETE_PENDING_PAUSE_MS);
  }
}

bool lockByte(HANDLE handle, DWORD flags) {
  OVERLAPPED where{};
  where.OffsetHigh = LOCKED_OFFSET_HIGH;
  return LockFileEx(handle, flags, 0, 1, 0, &where) != 0;
}

// The full path a name leads to, whether it holds a file or not.
std::wstring pathOf(const std::string& name) { return withoutLongPrefix(resolvedPath(name)); }

}  // namespace

NameLock::~NameLock() { release(); }

bool NameLock::take(const std::string& name, const std::function<void()>& beforeWait, std::string& failure) {
  release();
  std::wstring typed = wideName(name);
  HANDLE look = openToLookAt(typed);
  bool exists = look != INVALID_HANDLE_VALUE;
  std::wstring path;
  if (exists) {
    FILE_BASIC_INFO info;
    bool file = GetFileType(look) == FILE_TYPE_DISK &&
                GetFileInformationByHandleEx(look, FileBasicInfo, &info, sizeof info) &&
                !(info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    path = finalPath(look, typed);
    CloseHandle(look);
    // A device, a pipe or a folder: no file that two runs could spoil.
    if (!file) return true;
  } else {
    DWORD error = GetLastError();
    if (error == ERROR_PATH_NOT_FOUND) {
      failure = "Path not found";
      return false;
    }
    if (error == ERROR_CANT_RESOLVE_FILENAME) {
      failure = LINK_LOOP;
      return false;
    }
    path = resolvedPath(name);
  }
  std::wstring lockName = lockFileFor(path);
  HANDLE handle = openLockFile(lockName);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED) {
      failure = windowsErrorText(error);
      return false;
    }
    // A folder that takes no new file: the named file itself is locked,
    // and where there is none, nothing is.
    if (!exists) return true;
    handle = CreateFileW(path.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      failure = windowsErrorText(GetLastError());
      return false;
    }
    lockName.clear();
  }
  handle_ = handle;
  lockName_ = utf8Name(lockName);
  if (lockByte(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY)) return true;
  DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
    if (beforeWait) beforeWait();
    if (lockByte(handle, LOCKFILE_EXCLUSIVE_LOCK)) return true;
    error = GetLastError();
  }
  failure = windowsErrorText(error);
  release();
  return false;
}

void NameLock::release() {
  if (handle_ == nullptr) return;
  OVERLAPPED where{};
  where.OffsetHigh = LOCKED_OFFSET_HIGH;
  UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &where);
  // The lock file goes with its last handle.
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  lockName_.clear();
}

std::string lockKeyOf(const std::string& name) { return utf8Name(upperCase(pathOf(name))); }

}  // namespace zelmo
