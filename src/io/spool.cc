#include "io/spool.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace zelmo {

namespace {
// Past this much, the text goes to a temporary file.
constexpr std::size_t MEMORY_LIMIT = 1 << 20;
constexpr std::size_t COPY_BUFFER_SIZE = 1 << 16;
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
    file_ = std::tmpfile();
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
    writeText(out, memory_);
    return true;
  }
  errno = 0;
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return fail();
  std::vector<char> buffer(COPY_BUFFER_SIZE);
  std::size_t count;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), file_)) > 0)
    writeText(out, std::string_view(buffer.data(), count));
  if (std::ferror(file_)) return fail();
  return true;
}

}  // namespace zelmo
