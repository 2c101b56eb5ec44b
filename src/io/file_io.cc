#include "io/file_io.h"

#include <cerrno>
#include <cstring>

namespace zelmo {

namespace {
std::string systemText(int error) { return error == 0 ? "I/O error" : std::strerror(error); }
}  // namespace

FileSource::~FileSource() {
  if (file_ != nullptr) std::fclose(file_);
}

bool FileSource::open(const std::string& name, std::string& failure) {
  errno = 0;
  file_ = std::fopen(name.c_str(), "rb");
  if (file_ == nullptr) {
    failure = errno == ENOENT ? std::string(FILE_NOT_FOUND) : systemText(errno);
    return false;
  }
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
