// Byte-string operations shared by every conversion step. Strings are bytes
// in the input's code page and are never decoded. Positions count from 1,
// so that 0 can mean "not found" and the record's fields, counted from 1
// in the editor's own terms, need no shifting; 0 means "not found".
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>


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
// Copies `count` bytes upper-cased; `to` may be `from`.
inline void copyUpperAscii(char* to, const char* from, std::size_t count) {
  for (std::size_t at = 0; at < count; ++at) to[at] = upperAscii(from[at]);
}
void makeLowerAscii(std::string& text);
std::string upperAsciiCopy(std::string_view text);
std::string lowerAsciiCopy(std::string_view text);

// The console's number format: a blank in the sign place, the digits, a blank.
std::string consoleNumber(long number);

}  // namespace zelmo
