// Bytes read and written as the bytes of a number, the first byte the
// lowest whatever the machine's byte order, for tests of several bytes at
// once.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zelmo {

// A byte of ones and the top bit of each byte, in eight bytes.
constexpr std::uint64_t BYTE_ONES = 0x0101010101010101ull;
constexpr std::uint64_t BYTE_HIGHS = 0x8080808080808080ull;

// `word` with its first byte the lowest: the same on a little-endian
// machine, its bytes reversed on a big-endian one.
template <class Word>
constexpr Word lowFirst(Word word) {
  if constexpr (std::endian::native == std::endian::big) {
    Word swapped = 0;
    for (std::size_t i = 0; i < sizeof(Word); ++i)
      swapped = static_cast<Word>(swapped << 8 | (word >> (8 * i) & 0xFF));
    return swapped;
  }
  return word;
}

// The bytes from `at` as a number, the first byte the lowest.
template <class Word>
Word loadLowFirst(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return lowFirst(word);
}

// Writes `word` at `at`, its lowest byte first.
template <class Word>
void storeLowFirst(char* at, Word word) {
  word = lowFirst(word);
  std::memcpy(at, &word, sizeof word);
}

}  // namespace zelmo
