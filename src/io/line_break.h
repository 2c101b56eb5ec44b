// The scan for the next line end, inline for the loops that read many
// short lines. Lines are short: each is scanned from its start, eight bytes
// at a time, which costs less than keeping the line ends of a larger block
// for the lines after.
#pragma once

#include <bit>
#include <cstdint>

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

}  // namespace zelmo
