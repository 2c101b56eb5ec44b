// The line reader's common case, inline for the loops that read many short
// lines: the scan for the next line end, and taking a line that lies whole
// in the buffer.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "io/line_reader.h"

namespace zelmo {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char END_OF_FILE_MARK = 0x1A;
// A byte of ones and the top bit of each byte, for tests of eight bytes at once.
constexpr std::uint64_t BYTE_ONES = 0x0101010101010101ull;
constexpr std::uint64_t BYTE_HIGHS = 0x8080808080808080ull;

// The eight bytes from `at` as a number, the first byte the lowest.
inline std::uint64_t loadLowFirst(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i) swapped = (swapped << 8) | ((word >> (8 * i)) & 0xFF);
    word = swapped;
  }
  return word;
}

inline bool isBreakByte(char c) { return c == CR || c == LF || c == END_OF_FILE_MARK; }

// The first byte at or after `at` that is CR, LF or the end-of-file mark.
// All three are below 0x1B, so the scan tests eight bytes at a time for a
// byte below 0x1B. The lowest flag of that test is exact (a false flag can
// only come from a borrow out of a lower flagged byte), so it names the
// first such byte; if that is another control byte the scan goes on after it.
inline const char* findLineBreak(const char* at, const char* stop) {
  while (stop - at >= 8) {
    std::uint64_t word = loadLowFirst(at);
    std::uint64_t flags = (word - BYTE_ONES * 0x1B) & ~word & BYTE_HIGHS;
    if (flags == 0) {
      at += 8;
      continue;
    }
    at += std::countr_zero(flags) / 8;
    if (isBreakByte(*at)) return at;
    ++at;
  }
  for (; at < stop; ++at)
    if (isBreakByte(*at)) return at;
  return stop;
}

// The bytes below 0x1B among the eight from `at`: bit i is set for the i-th
// byte. Exact for each byte: (byte & 0x7F) + 0x65 carries into bit 7 just
// when the byte's low seven bits are 0x1B or more, with no carry between
// bytes; the product gathers the eight flags into one byte.
inline std::uint64_t controlBits(const char* at) {
  std::uint64_t word = loadLowFirst(at);
  std::uint64_t atLeast = (word & ~BYTE_HIGHS) + (0x80 - 0x1B) * BYTE_ONES;
  std::uint64_t below = ~(atLeast | word) & BYTE_HIGHS;
  return ((below >> 7) * 0x0102040810204080ull) >> 56;
}

// The bytes below 0x1B among the 64 from `at`, bit i for the i-th byte.
inline std::uint64_t controlBitsOf64(const char* at) {
  std::uint64_t bits = 0;
  for (int word = 0; word < 8; ++word) bits |= controlBits(at + 8 * word) << (8 * word);
  return bits;
}

// The first line end at or after `from` in the buffer, or its end. Lines
// are short, so the reader keeps the control bytes of a block of 64 bytes
// and takes line ends from it one after another; near the buffer's end it
// scans plainly.
inline std::size_t findLineBreakAt(LineReader& reader, std::size_t from) {
  const char* bytes = reader.buffer.data();
  constexpr std::size_t BLOCK = 64;
  if (!reader.blockValid || from < reader.blockStart || from >= reader.blockStart + BLOCK) {
    if (reader.end - from < BLOCK)
      return static_cast<std::size_t>(findLineBreak(bytes + from, bytes + reader.end) - bytes);
    reader.blockStart = from;
    reader.blockBits = controlBitsOf64(bytes + from);
    reader.blockValid = true;
  }
  std::uint64_t bits = reader.blockBits & (~std::uint64_t{0} << (from - reader.blockStart));
  for (;;) {
    for (; bits != 0; bits &= bits - 1) {
      std::size_t at = reader.blockStart + static_cast<std::size_t>(std::countr_zero(bits));
      if (isBreakByte(bytes[at])) return at;
    }
    std::size_t next = reader.blockStart + BLOCK;
    if (reader.end - next < BLOCK) {
      reader.blockValid = false;
      return static_cast<std::size_t>(findLineBreak(bytes + next, bytes + reader.end) - bytes);
    }
    reader.blockStart = next;
    bits = reader.blockBits = controlBitsOf64(bytes + next);
  }
}

// The common case: the whole line, and the LF of its CR LF, lie in the
// buffer. Gives the line as a view of the buffer.
inline bool takeLineInBuffer(LineReader& reader, std::string_view& line) {
  if (reader.pendingEmptyLines != 0 || reader.skipLineFeed) return false;
  std::size_t start = reader.position;
  if (start >= reader.end) return false;
  std::size_t at = findLineBreakAt(reader, start);
  const char* bytes = reader.buffer.data();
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
