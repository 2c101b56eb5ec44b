#include "text/bytes.h"

#include <gtest/gtest.h>

namespace zelmo {
namespace {

TEST(Bytes, FindCountsFromOneAndZeroMeansAbsent) {
  EXPECT_EQ(findFirst("abcabc", "bc"), 2u);
  EXPECT_EQ(findFirst("abc", "x"), 0u);
  EXPECT_EQ(findFirst("abc", 'c'), 3u);
  EXPECT_EQ(findFirst("abc", ""), 1u);
}

TEST(Bytes, SlicesNeverFailPastTheEnd) {
  EXPECT_EQ(part("abcdef", 2, 3), "bcd");
  EXPECT_EQ(part("abc", 3, 5), "c");
  EXPECT_EQ(part("abc", 4, 1), "");
  EXPECT_EQ(part("abc", 0, 1), "");
  EXPECT_EQ(rest("abc", 2), "bc");
  EXPECT_EQ(rest("abc", 9), "");
  EXPECT_EQ(head("ab", 5), "ab");
  EXPECT_EQ(charAt("ab", 2), 'b');
  EXPECT_EQ(charAt("ab", 3), -1);
  EXPECT_EQ(charAt("\xFC", 1), 0xFC);
}

TEST(Bytes, CaseChangesTouchAsciiLettersOnly) {
  EXPECT_EQ(upperAsciiCopy("az\xE8\xFC{z}"), "AZ\xE8\xFC{Z}");
  EXPECT_EQ(lowerAsciiCopy("AZ\xC8\xDC@[Q"), "az\xC8\xDC@[q");
}

TEST(Bytes, ConsoleNumberHasSignPlaceAndTrailingBlank) {
  EXPECT_EQ(consoleNumber(5), " 5 ");
  EXPECT_EQ(consoleNumber(0), " 0 ");
  EXPECT_EQ(consoleNumber(1234567), " 1234567 ");
}

}  // namespace
}  // namespace zelmo
