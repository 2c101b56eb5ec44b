#include "text/bytes.h"

#include <random>
#include <string>
#include <vector>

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

// The eight-at-a-time copy agrees with upperAscii byte by byte: every byte
// value at every place of the word, texts of every length up to a few
// words (the last word overlaps the one before), and in place.
TEST(Bytes, UpperCasedCopyAgreesWithTheByteRule) {
  std::mt19937 random(18);
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::vector<std::string> texts = {all, all.substr(1), all.substr(3, 61)};
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = static_cast<char>("az`{@[AZ\xE1\xFA\x80\xFF\x61\x7A"[random() % 14]);
    if (round % 2 == 0)
      for (char& c : text) c = static_cast<char>(random());
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    std::string expected = text;
    for (char& c : expected) c = upperAscii(c);
    std::string copy(text.size(), '?');
    copyUpperAscii(copy.data(), text.data(), text.size());
    EXPECT_EQ(copy, expected) << text;
    std::string inPlace = text;
    copyUpperAscii(inPlace.data(), inPlace.data(), inPlace.size());
    EXPECT_EQ(inPlace, expected) << text;
  }
}

TEST(Bytes, ConsoleNumberHasSignPlaceAndTrailingBlank) {
  EXPECT_EQ(consoleNumber(5), " 5 ");
  EXPECT_EQ(consoleNumber(0), " 0 ");
  EXPECT_EQ(consoleNumber(1234567), " 1234567 ");
}

}  // namespace
}  // namespace zelmo
