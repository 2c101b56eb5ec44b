#include "io/spool.h"

#include <cerrno>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace zelmo {

namespace {
// Past this much, the text goes to a temporary file.
constexpr std::size_t MEMORY_LIMIT = 1 << 20;
constexpr std::size_t COPY_BUFFER_SIZE = 1 << 16;

#ifdef _WIN32
// Windows' tmpfile makes its file in the root folder of the drive, which a
// user may not write: the file is made in the user's temporary folder
// instead, and Windows deletes it when it is closed or the program ends.
std::FILE* temporaryFile() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"zel", 0, name) == 0) return nullptr;
  HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DeleteFileW(name);
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "w+b");
  if (file == nullptr) {
    if (fd >= 0) _close(fd);
    else CloseHandle(handle);
  }
  return file;
}
#else
std::FILE* temporaryFile() { return std::tmpfile(); }
#endif
}  // namespace

Spool::~Spool() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Spool::fail() {
  if (failure_.empty()) failure_ = errno != 0 ? std::strerror(errno) : "temporary file failed";
  return false;
}

bool Spool::append(std::string_view text) {
  if (failed()) return false;
  if (file_ == nullptr && memory_.size() + text.size() <= MEMORY_LIMIT) {
    memory_ += text;
    return true;
  }
  if (file_ == nullptr) {
    errno = 0;
    file_ = temporaryFile();
    if (file_ == nullptr) return fail();
    if (std::fwrite(memory_.data(), 1, memory_.size(), file_) != memory_.size()) return fail();
    std::string().swap(memory_);
  }
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) return fail();
  return true;
}

bool Spool::copyTo(Output& out) {
  if (failed()) return false;
  if (file_ == nullptr) {
    out.writeText(memory_);
    return true;
  }
  errno = 0;
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return fail();
  std::vector<char> buffer(COPY_BUFFER_SIZE);
  std::size_t count;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), file_)) > 0)
    out.writeText(std::string_view(buffer.data(), count));
  if (std::ferror(file_)) return fail();
  return true;
}

}  // namespace zelmo
