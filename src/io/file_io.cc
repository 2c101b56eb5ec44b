#include "io/file_io.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "io/windows_system.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/output_file.h"
#endif

namespace zelmo {

namespace {
std::string systemText(int error) { return error == 0 ? "I/O error" : std::strerror(error); }

#ifdef _WIN32
// Opens the file by its wide name, so that any name Windows allows opens
// whatever the ANSI code page; Windows' own words for a failure.
std::FILE* openForReading(const std::string& name, std::string& failure) {
  HANDLE handle = CreateFileW(wideName(name).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    failure = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? std::string(FILE_NOT_FOUND)
                                                                             : windowsErrorText(error);
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "rb");
  if (file == nullptr) {
    failure = systemText(errno);
    if (fd >= 0) _close(fd);
    else CloseHandle(handle);
  }
  return file;
}
#else
std::FILE* openForReading(const std::string& name, std::string& failure) {
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) failure = errno == ENOENT ? std::string(FILE_NOT_FOUND) : systemText(errno);
  return file;
}
#endif
}  // namespace

FileSource::~FileSource() {
  if (file_ != nullptr && file_ != stdin) std::fclose(file_);
}

bool FileSource::open(const std::string& name, std::string& failure) {
  file_ = openForReading(name, failure);
  if (file_ == nullptr) return false;
  std::setvbuf(file_, nullptr, _IONBF, 0);
  return true;
}

long FileSource::read(char* buffer, std::size_t capacity) {
  errno = 0;
  std::size_t count = std::fread(buffer, 1, capacity, file_);
  if (count == 0 && std::ferror(file_)) {
    error_ = systemText(errno);
    return -1;
  }
  return static_cast<long>(count);
}

int FileSource::descriptor() const { return fileno(file_); }

#ifndef _WIN32
void FileSource::attachStandardInput() {
  file_ = stdin;
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

StandardOutputSink::StandardOutputSink() = default;

bool StandardOutputSink::write(const char* data, std::size_t size) {
  if (!error_.empty()) return false;
  while (size > 0) {
    ssize_t done = ::write(STDOUT_FILENO, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      error_ = systemText(errno);
      return false;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

bool StandardOutputSink::finish() { return error_.empty(); }

FileFound lookAtFile(const std::string& name, std::size_t maxBytes, std::string& start, std::string& failure) {
  start.clear();
  failure.clear();
  struct stat info;
  if (stat(name.c_str(), &info) != 0) {
    // A name too long, or in no folder, holds nothing: making the file
    // says why, after the input's echo.
    if (errno == ELOOP) failure = LINK_LOOP;
    else if (errno != ENOENT && errno != ENAMETOOLONG && errno != ENOTDIR) failure = systemText(errno);
    return FileFound::none;
  }
  if (S_ISDIR(info.st_mode)) return FileFound::folder;
  // A disk holds bytes of its own, which are no POPEYE file's.
  if (S_ISBLK(info.st_mode)) return FileFound::withBytes;
  if (!S_ISREG(info.st_mode)) return FileFound::notRegular;
  if (info.st_size == 0) return FileFound::empty;
  int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    failure = systemText(errno);
    return FileFound::none;
  }
  start.resize(maxBytes);
  std::size_t count = 0;
  while (count < maxBytes) {
    ssize_t done = ::read(fd, start.data() + count, maxBytes - count);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) {
      failure = systemText(errno);
      close(fd);
      start.clear();
      return FileFound::none;
    }
    if (done == 0) break;
    count += static_cast<std::size_t>(done);
  }
  close(fd);
  start.resize(count);
  return FileFound::withBytes;
}
#endif

FileSink::~FileSink() {
  if (file_ != nullptr && owned_) std::fclose(file_);
}

void FileSink::attach(std::FILE* stream) {
  file_ = stream;
  owned_ = false;
  // The converter buffers the console itself; unbuffered, the stream shows
  // a failure at the write that meets it, before the output is put in place.
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

bool FileSink::write(const char* data, std::size_t size) {
  errno = 0;
  if (std::fwrite(data, 1, size, file_) != size) {
    error_ = systemText(errno);
    return false;
  }
  return true;
}

bool FileSink::finish() {
  if (file_ == nullptr) return true;
  errno = 0;
  bool ok = std::fflush(file_) == 0;
  if (owned_) {
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
  }
  if (!ok) error_ = systemText(errno);
  return ok;
}

}  // namespace zelmo
