// The line-end scan tests eight bytes at once; every byte value at every
// place of a window of many words must give what a plain loop gives.
#include "io/line_scan.h"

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
      }
    }
  }
}

}  // namespace
}  // namespace zelmo
