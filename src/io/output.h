// A buffered text output: the output file (lines end in CR LF) or the
// console (lines end in "\n"). The first failure of
// the sink is kept; later writes are dropped, and the run checks `failed`.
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

struct Output {
  ByteSink* sink = nullptr;
  std::string_view lineEnd = FILE_LINE_END;
  std::vector<char> buffer;
  std::size_t used = 0;
  bool failed = false;
  std::string failure;  // the sink's own text for the first failure
};

Output makeOutput(ByteSink& sink, std::string_view lineEnd,
                  std::size_t bufferSize = FILE_BUFFER_SIZE);

// Appends first, then second, then the line end, when they do not fit in
// the buffer or the output has failed.
void writeLineSlowly(Output& out, std::string_view first, std::string_view second);
// Appends text with no line end, when it does not fit in the buffer.
void writeTextSlowly(Output& out, std::string_view text);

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

// Appends text with no line end.
inline void writeText(Output& out, std::string_view text) {
  if (out.failed || out.used + text.size() >= out.buffer.size()) {
    writeTextSlowly(out, text);
    return;
  }
  copyShort(out.buffer.data() + out.used, text.data(), text.size());
  out.used += text.size();
}

// Appends first, then second, then the line end. Inline, so that the
// common case, the whole line fitting in the buffer, is a few copies, of
// which those of a constant keyword take no call.
inline void writeLine(Output& out, std::string_view first, std::string_view second) {
  std::size_t size = first.size() + second.size() + out.lineEnd.size();
  if (out.failed || out.used + size > out.buffer.size()) {
    writeLineSlowly(out, first, second);
    return;
  }
  char* at = out.buffer.data() + out.used;
  copyShort(at, first.data(), first.size());
  at += first.size();
  copyShort(at, second.data(), second.size());
  at += second.size();
  // The line end is CR LF or LF: CR LF stored as one two-byte copy.
  const char* end = out.lineEnd.data();
  if (out.lineEnd.size() == 2) {
    std::memcpy(at, end, 2);
  } else {
    for (char c : out.lineEnd) *at++ = c;
  }
  out.used += size;
}

// Appends text and the line end.
inline void writeLine(Output& out, std::string_view text) { writeLine(out, {}, text); }
// Hands everything buffered to the sink.
bool flushOutput(Output& out);
// Flushes and finishes the sink (close for a file); false on any failure.
bool finishOutput(Output& out);

}  // namespace zelmo
