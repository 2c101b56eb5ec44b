// The line-end scans test eight and 64 bytes at once; every byte value at
// every place of a window of two blocks must give what a plain loop gives.
#include "io/line_scan.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace zelmo {
namespace {

constexpr std::size_t WINDOW = 128;

std::size_t plainBreak(const std::vector<char>& bytes, std::size_t from) {
  for (std::size_t i = from; i < bytes.size(); ++i)
    if (bytes[i] == CR || bytes[i] == LF || bytes[i] == END_OF_FILE_MARK) return i;
  return bytes.size();
}

std::uint64_t plainControlBits(const char* at) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 64; ++i)
    if (static_cast<unsigned char>(at[i]) < 0x1B) bits |= std::uint64_t{1} << i;
  return bits;
}

TEST(LineScan, EveryByteAtEveryPlaceAsAPlainLoopFindsIt) {
  for (std::size_t place = 0; place < WINDOW; ++place) {
    for (int value = 0; value < 256; ++value) {
      std::vector<char> bytes(WINDOW, 'a');
      bytes[place] = static_cast<char>(value);
      // A second control byte further on, so that a scan must not stop at
      // the first control byte that is no line end.
      if (place + 5 < WINDOW) bytes[place + 5] = '\t';
      const char* start = bytes.data();
      for (std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{8}, place, place + 1}) {
        if (from > WINDOW) continue;
        std::size_t expected = plainBreak(bytes, from);
        ASSERT_EQ(static_cast<std::size_t>(findLineBreak(start + from, start + WINDOW) - start), expected)
            << "byte " << value << " at " << place << " from " << from;
        std::vector<char> piece = bytes;
        LineReader reader = makePieceReader(piece, false);
        ASSERT_EQ(findLineBreakAt(reader, from), expected) << "block scan: byte " << value << " at " << place
                                                          << " from " << from;
      }
      ASSERT_EQ(controlBitsOf64(start), plainControlBits(start)) << value << " at " << place;
      ASSERT_EQ(controlBitsOf64(start + 64), plainControlBits(start + 64)) << value << " at " << place;
    }
  }
}

}  // namespace
}  // namespace zelmo
