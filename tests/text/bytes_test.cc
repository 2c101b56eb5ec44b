#include "text/bytes.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

namespace zelmo {
namespace {

TEST(Bytes, FindCountsFromOneAndZeroMeansAbsent) {
  EXPECT_EQ(findFirst("abcabc", "bc"), 2u);
  EXPECT_EQ(findFirst("abc", "x"), 0u);
  EXPECT_EQ(findFirst("abc", 'c'), 3u);
  EXPECT_EQ(findFirst("abc", ""), 1u);
}

// The searches agree with the library's over texts short and long (the
// long ones take the vector search), the codes at every place in them,
// near misses and a code at the very end included.
TEST(Bytes, FindAgreesWithTheLibrary) {
  std::mt19937 random(18);
  const std::string_view codes[] = {"0.", "OHNE WK", "h#", "X", "ROYAL", "AA", "ABA"};
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 80, 'A');
    for (char& c : text) c = "AB0.XROYL h#"[random() % 12];
    for (std::string_view code : codes) {
      std::size_t expected = text.find(code);
      EXPECT_EQ(findFirst(text, code), expected == std::string::npos ? 0 : expected + 1) << text << " / " << code;
      expected = text.find(code[0]);
      EXPECT_EQ(findFirst(text, code[0]), expected == std::string::npos ? 0 : expected + 1) << text;
    }
  }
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
