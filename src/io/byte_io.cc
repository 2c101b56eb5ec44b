#include "io/byte_io.h"

#include <cstring>

namespace zelmo {

long MemorySource::read(char* buffer, std::size_t capacity) {
  std::size_t count = data_.size() - offset_;
  if (count > capacity) count = capacity;
  if (count > 0) std::memcpy(buffer, data_.data() + offset_, count);
  offset_ += count;
  return static_cast<long>(count);
}

bool MemorySink::write(const char* bytes, std::size_t size) {
  data.append(bytes, size);
  return true;
}

}  // namespace zelmo
