// The line reader's common case, inline for the loops that read many short
// lines: the scan for the next line end, and taking a line that lies whole
// in the buffer. Lines are short: each is scanned from its start, eight
// bytes at a time, which costs less than keeping the line ends of a larger
// block for the lines after.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "io/line_reader.h"
#include "text/byte_words.h"

namespace zelmo {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char END_OF_FILE_MARK = 0x1A;

inline bool isBreakByte(char c) { return c == CR || c == LF || c == END_OF_FILE_MARK; }

// The first byte at or after `at` that is CR, LF or the end-of-file mark.
// All three are below 0x1B, so the scan tests eight bytes at a time for a
// byte below 0x1B. The lowest flag of that test is exact (a false flag can
// only come from a borrow out of a lower flagged byte), so it names the
// first such byte; if that is another control byte the scan goes on after it.
inline const char* findLineBreak(const char* at, const char* stop) {
  if (stop - at >= 8) {
    // The last place a whole word can be taken from.
    const char* last = stop - 8;
    for (;;) {
      // The common step, a word with no control byte, kept short.
      std::uint64_t flags;
      do {
        std::uint64_t word = loadLowFirst<std::uint64_t>(at);
        flags = (word - BYTE_ONES * 0x1B) & ~word & BYTE_HIGHS;
        if (flags != 0) break;
        at += 8;
      } while (at <= last);
      if (flags == 0) break;
      at += std::countr_zero(flags) / 8;
      if (isBreakByte(*at)) return at;
      ++at;
      if (at > last) break;
    }
  }
  for (; at < stop; ++at)
    if (isBreakByte(*at)) return at;
  return stop;
}

// The common case: the whole line, and the LF of its CR LF, lie in the
// buffer. Gives the line as a view of the buffer.
inline bool takeLineInBuffer(LineReader& reader, std::string_view& line) {
  if (reader.pendingEmptyLines != 0 || reader.skipLineFeed) return false;
  std::size_t start = reader.position;
  if (start >= reader.end) return false;
  const char* bytes = reader.buffer.data();
  std::size_t at = static_cast<std::size_t>(findLineBreak(bytes + start, bytes + reader.end) - bytes);
  if (reader.end - at < 2 || bytes[at] == END_OF_FILE_MARK) return false;
  line = std::string_view(bytes + start, at - start);
  if (bytes[at] == CR && bytes[at + 1] == LF) ++at;
  reader.position = at + 1;
  return true;
}

// Reads the next line as readLine does and shows it in `line` until the
// next read, without copying it when it lies in the buffer; `spare` holds a
// line that has to be put together, of which only the first `keepAtMost`
// bytes are kept (and shown).
inline bool takeLine(LineReader& reader, std::string& spare, std::size_t keepAtMost,
                     std::string_view& line) {
  return takeLineInBuffer(reader, line) || takeLineSlowly(reader, spare, keepAtMost, line);
}

}  // namespace zelmo
