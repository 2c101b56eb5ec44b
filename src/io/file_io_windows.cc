// Standard input and output as bytes, and a look at what a name holds, on
// Windows: the C library's console streams translate line ends in text
// mode, so these are put in binary mode, and names are used as wide
// characters.
#include "io/file_io.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>

#include "io/output_file.h"
#include "io/windows_system.h"

namespace zelmo {

namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr std::size_t PART_LIMIT = 1u << 30;

}  // namespace

void FileSource::attachStandardInput() {
  file_ = stdin;
  // In text mode CR LF would come as LF alone, and Ctrl-Z would end the
  // input.
  _setmode(_fileno(stdin), _O_BINARY);
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

StandardOutputSink::StandardOutputSink() {
  // In text mode every LF would get a CR before it, a second one after a CR.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

bool StandardOutputSink::write(const char* data, std::size_t size) {
  // Whatever the C library holds goes first; then the bytes go to the
  // handle directly, so that a failure is told in Windows' words.
  std::fflush(stdout);
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout)));
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
    error_ = windowsErrorText(ERROR_INVALID_HANDLE);
    return false;
  }
  while (size > 0) {
    DWORD part = static_cast<DWORD>(size < PART_LIMIT ? size : PART_LIMIT);
    DWORD done = 0;
    if (!WriteFile(handle, data, part, &done, nullptr)) {
      error_ = windowsErrorText(GetLastError());
      return false;
    }
    data += done;
    size -= done;
  }
  return true;
}

bool StandardOutputSink::finish() {
  if (std::fflush(stdout) == 0) return true;
  error_ = windowsErrorText(_doserrno != 0 ? _doserrno : ERROR_WRITE_FAULT);
  return false;
}

FileFound lookAtFile(const std::string& name, std::size_t maxBytes, std::string& start, std::string& failure) {
  start.clear();
  std::wstring wide = wideName(name);
  HANDLE look = openToLookAt(wide);
  if (look == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileFound::none;
    failure = error == ERROR_CANT_RESOLVE_FILENAME ? std::string(LINK_LOOP) : windowsErrorText(error);
    return FileFound::none;
  }
  // A device or a pipe is not read: reading might wait, or take what is
  // meant for another.
  if (GetFileType(look) != FILE_TYPE_DISK) {
    CloseHandle(look);
    return FileFound::notRegular;
  }
  FILE_STANDARD_INFO info;
  bool known = GetFileInformationByHandleEx(look, FileStandardInfo, &info, sizeof info) != 0;
  DWORD error = GetLastError();
  CloseHandle(look);
  if (!known) {
    failure = windowsErrorText(error);
    return FileFound::none;
  }
  if (info.Directory) return FileFound::folder;
  if (info.EndOfFile.QuadPart == 0) return FileFound::empty;
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    failure = windowsErrorText(GetLastError());
    return FileFound::none;
  }
  unsigned long long size = static_cast<unsigned long long>(info.EndOfFile.QuadPart);
  start.resize(size < maxBytes ? static_cast<std::size_t>(size) : maxBytes);
  std::size_t filled = 0;
  bool ok = true;
  while (ok && filled < start.size()) {
    DWORD part = static_cast<DWORD>(std::min<std::size_t>(start.size() - filled, PART_LIMIT));
    DWORD count = 0;
    ok = ReadFile(file, start.data() + filled, part, &count, nullptr) != 0;
    if (!ok) error = GetLastError();
    if (count == 0) break;
    filled += count;
  }
  CloseHandle(file);
  start.resize(filled);
  if (!ok) {
    failure = windowsErrorText(error);
    start.clear();
    return FileFound::none;
  }
  return filled == 0 && maxBytes > 0 ? FileFound::empty : FileFound::withBytes;
}

}  // namespace zelmo
