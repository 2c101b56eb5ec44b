// Byte-string operations shared by every conversion step. Strings are bytes
// in the input's code page and are never decoded. Positions count from 1,
// so that 0 can mean "not found" and the record's fields, counted from 1
// in the editor's own terms, need no shifting; 0 means "not found".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text/byte_words.h"

namespace zelmo {

// Position (from 1) of the first occurrence of `what` in `text`, 0 if none.
// An empty `what` is found at position 1, a one-byte one as a byte. The
// codes searched for are short: their first byte is looked for, by the
// library's vector search in a longer text, and the rest compared where it
// stands.
inline std::size_t findFirst(std::string_view text, char what);
inline std::size_t findFirst(std::string_view text, std::string_view what) {
  if (what.empty()) return 1;
  if (what.size() > text.size()) return 0;
  if (what.size() == 1) return findFirst(text, what[0]);
  const char first = what[0];
  const std::size_t last = text.size() - what.size();
  auto restStandsAt = [&](std::size_t i) {
    std::size_t k = 1;
    while (k < what.size() && text[i + k] == what[k]) ++k;
    return k == what.size();
  };
  std::size_t i = 0;
  // The library's search while 16 places or more are left, then a plain loop.
  while (i + 16 <= last) {
    const void* at = std::memchr(text.data() + i, first, last - i + 1);
    if (at == nullptr) return 0;
    i = static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
    if (restStandsAt(i)) return i + 1;
    ++i;
  }
  for (; i <= last; ++i)
    if (text[i] == first && restStandsAt(i)) return i + 1;
  return 0;
}
// Most texts searched here are short, where a plain loop beats a library
// call; longer ones go to the library's vector search.
inline std::size_t findFirst(std::string_view text, char what) {
  if (text.size() > 16) {
    const void* at = std::memchr(text.data(), what, text.size());
    return at == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) + 1;
  }
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == what) return i + 1;
  return 0;
}

inline bool contains(std::string_view text, std::string_view what) {
  return findFirst(text, what) != 0;
}
inline bool contains(std::string_view text, char what) {
  return findFirst(text, what) != 0;
}

// Up to `count` bytes starting at `position` (from 1); fewer, or none, past
// the end of the text. Never fails.
inline std::string_view part(std::string_view text, std::size_t position, std::size_t count) {
  if (position == 0 || position > text.size()) return {};
  return text.substr(position - 1, count);
}
// Everything from `position` (from 1) to the end; empty past the end.
inline std::string_view rest(std::string_view text, std::size_t position) {
  if (position == 0 || position > text.size()) return {};
  return text.substr(position - 1);
}
// The first `count` bytes, or the whole text when it is shorter.
inline std::string_view head(std::string_view text, std::size_t count) { return text.substr(0, count); }

// Equality of two short byte strings, without a library call.
inline bool equalBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The byte at `position` (from 1) as 0..255, or -1 past either end.
inline int charAt(std::string_view text, std::size_t position) {
  if (position == 0 || position > text.size()) return -1;
  return static_cast<unsigned char>(text[position - 1]);
}

inline bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
inline bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Case changes touch the ASCII letters only; accented bytes keep their case.
constexpr char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
void makeUpperAscii(std::string& text);
// The eight bytes of `word` upper-cased as upperAscii does each: a byte
// whose low seven bits are 'a' to 'z' and whose top bit is clear loses its
// 0x20. Adding to the low seven bits carries into the top bit of the byte
// alone, so the bytes are tested all at once. The bytes' order does not
// matter.
inline std::uint64_t upperAsciiWord(std::uint64_t word) {
  std::uint64_t low = word & ~BYTE_HIGHS;
  std::uint64_t fromA = low + (0x80 - 'a') * BYTE_ONES;
  std::uint64_t pastZ = low + (0x80 - 'z' - 1) * BYTE_ONES;
  std::uint64_t lower = fromA & ~pastZ & ~word & BYTE_HIGHS;
  return word ^ (lower >> 2);
}
// Copies `count` bytes upper-cased, eight at a time; `to` may be `from`.
inline void copyUpperAscii(char* to, const char* from, std::size_t count) {
  auto upperEight = [&](std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, from + at, 8);
    word = upperAsciiWord(word);
    std::memcpy(to + at, &word, 8);
  };
  if (count < 8) {
    for (std::size_t at = 0; at < count; ++at) to[at] = upperAscii(from[at]);
    return;
  }
  for (std::size_t at = 0; at + 8 < count; at += 8) upperEight(at);
  // The last eight bytes, over some already done: upper-casing twice
  // changes nothing, and each byte is read before it is written.
  upperEight(count - 8);
}
void makeLowerAscii(std::string& text);
std::string upperAsciiCopy(std::string_view text);
std::string lowerAsciiCopy(std::string_view text);

// The console's number format: a blank in the sign place, the digits, a blank.
std::string consoleNumber(long number);

}  // namespace zelmo
