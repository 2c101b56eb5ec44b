#include "io/output.h"

#include <cstring>

namespace zelmo {

Output::Output(ByteSink& sink, std::string_view lineEnd, std::size_t bufferSize)
    : sink_(&sink), lineEnd_(lineEnd), buffer_(bufferSize) {}

void Output::fail() {
  failed_ = true;
  failure_ = sink_->errorText();
}

// Fills the buffer before handing it on, so that the sink gets writes of
// the buffer's full size only (but the last): a file is then written in
// whole pages, which the file system takes and closes faster than writes
// of odd sizes. Whole buffers' worth of a long text go out without a copy.
void Output::appendSlowly(std::string_view text) {
  if (failed_ || text.empty()) return;
  std::size_t capacity = buffer_.size();
  if (used_ + text.size() < capacity) {
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
    return;
  }
  std::size_t first = capacity - used_;
  std::memcpy(buffer_.data() + used_, text.data(), first);
  used_ = capacity;
  if (!flush()) return;
  text.remove_prefix(first);
  std::size_t whole = text.size() - text.size() % capacity;
  if (whole > 0 && !sink_->write(text.data(), whole)) {
    fail();
    return;
  }
  text.remove_prefix(whole);
  std::memcpy(buffer_.data(), text.data(), text.size());
  used_ = text.size();
}

void Output::writeLineSlowly(std::string_view first, std::string_view second) {
  appendSlowly(first);
  appendSlowly(second);
  appendSlowly(lineEnd_);
}

bool Output::flush() {
  if (failed_) return false;
  if (used_ > 0) {
    std::size_t count = used_;
    used_ = 0;
    if (!sink_->write(buffer_.data(), count)) {
      fail();
      return false;
    }
  }
  return true;
}

bool Output::finish() {
  if (!flush()) return false;
  if (!sink_->finish()) {
    fail();
    return false;
  }
  return true;
}

std::size_t Output::exchangeBuffer(std::vector<char>& buffer, std::size_t size) {
  std::size_t written = used_;
  buffer_.swap(buffer);
  if (buffer_.size() != size) buffer_.resize(size);
  used_ = 0;
  return written;
}

}  // namespace zelmo
