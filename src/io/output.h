// A buffered text output: the output file (lines end in CR LF) or the
// console (lines end in "\n"). The first failure of
// the sink is kept; later writes are dropped, and the run checks failed().
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "io/byte_io.h"

namespace zelmo {

constexpr std::string_view FILE_LINE_END = "\r\n";
constexpr std::string_view CONSOLE_LINE_END = "\n";
// The output file is written in large whole-page writes; the console gets
// little text and a small buffer.
constexpr std::size_t FILE_BUFFER_SIZE = 1 << 17;
constexpr std::size_t CONSOLE_BUFFER_SIZE = 1 << 13;

// Copies `count` bytes. Most texts written are a few bytes long, where a
// library call costs more than the copy: up to 64 bytes are copied as two
// pieces of a fixed size, the second ending at the text's end over bytes
// the first has copied already.
inline void copyShort(char* to, const char* from, std::size_t count) {
  auto twoPieces = [&](auto piece) {
    constexpr std::size_t size = decltype(piece)::value;
    std::memcpy(to, from, size);
    std::memcpy(to + count - size, from + count - size, size);
  };
  if (count >= 16) {
    if (count > 64)
      std::memcpy(to, from, count);
    else if (count > 32)
      twoPieces(std::integral_constant<std::size_t, 32>{});
    else
      twoPieces(std::integral_constant<std::size_t, 16>{});
  } else if (count >= 8) {
    twoPieces(std::integral_constant<std::size_t, 8>{});
  } else if (count >= 4) {
    twoPieces(std::integral_constant<std::size_t, 4>{});
  } else if (count >= 2) {
    twoPieces(std::integral_constant<std::size_t, 2>{});
  } else if (count == 1) {
    *to = *from;
  }
}

class Output {
 public:
  Output() = default;
  Output(ByteSink& sink, std::string_view lineEnd, std::size_t bufferSize = FILE_BUFFER_SIZE);

  // Appends text with no line end.
  void writeText(std::string_view text) {
    if (failed_ || used_ + text.size() >= buffer_.size()) {
      appendSlowly(text);
      return;
    }
    copyShort(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }
  // Appends first, then second, then the line end. Inline, so that the
  // common case, the whole line fitting in the buffer, is a few copies, of
  // which those of a constant keyword take no call.
  void writeLine(std::string_view first, std::string_view second) {
    std::size_t size = first.size() + second.size() + lineEnd_.size();
    if (failed_ || used_ + size > buffer_.size()) {
      writeLineSlowly(first, second);
      return;
    }
    char* at = buffer_.data() + used_;
    copyShort(at, first.data(), first.size());
    at += first.size();
    copyShort(at, second.data(), second.size());
    at += second.size();
    // The line end is CR LF or LF: CR LF stored as one two-byte copy.
    const char* end = lineEnd_.data();
    if (lineEnd_.size() == 2) {
      std::memcpy(at, end, 2);
    } else {
      for (char c : lineEnd_) *at++ = c;
    }
    used_ += size;
  }
  // Appends text and the line end.
  void writeLine(std::string_view text) { writeLine({}, text); }
  // Hands everything buffered to the sink.
  bool flush();
  // Flushes and finishes the sink (close for a file); false on any failure.
  bool finish();

  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }  // the sink's own text for the first failure
  std::string_view lineEnd() const { return lineEnd_; }

  // Writes into `buffer` from its start, of `size` bytes, instead of the
  // buffer it had; what had been written stays unflushed in the buffer
  // handed back. For a batch that keeps its output until its turn comes.
  // Returns the bytes written into the buffer given before.
  std::size_t exchangeBuffer(std::vector<char>& buffer, std::size_t size);

 private:
  void appendSlowly(std::string_view text);
  void writeLineSlowly(std::string_view first, std::string_view second);
  void fail();

  ByteSink* sink_ = nullptr;
  std::string_view lineEnd_ = FILE_LINE_END;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace zelmo
