#include "text/html_text.h"

#include <gtest/gtest.h>

#include "text/windows1250.h"

namespace zelmo {
namespace {

TEST(Windows1250, DecodesTheCzechAndGermanLettersAndMarksUndefinedBytes) {
  // "Kůň", "Žák", "Läufer", "věžový cvrček" and the euro sign, as the
  // editor writes them.
  EXPECT_EQ(decodeWindows1250("K\xF9\xF2"), "Kůň");
  EXPECT_EQ(decodeWindows1250("\x8E\xE1k"), "Žák");
  EXPECT_EQ(decodeWindows1250("L\xE4ufer"), "Läufer");
  EXPECT_EQ(decodeWindows1250("v\xEC\x9Eov\xFD cvr\xE8" "ek"), "věžový cvrček");
  EXPECT_EQ(decodeWindows1250("\x80"), "€");
  for (char undefined : {'\x81', '\x83', '\x88', '\x90', '\x98'})
    EXPECT_EQ(decodeWindows1250(std::string(1, undefined)), "\xEF\xBF\xBD");
  // Every byte gives one code point, none of them a control but below 0x80.
  for (int byte = 0x80; byte < 0x100; ++byte) EXPECT_GE(windows1250CodePoint(static_cast<unsigned char>(byte)), 0xA0u) << byte;
}

TEST(Windows1250, LowersCapitalsOfTheCodePage) {
  EXPECT_EQ(lowerWindows1250('A'), 'a');
  EXPECT_EQ(lowerWindows1250('\x8E'), '\x9E');  // Ž ž
  EXPECT_EQ(lowerWindows1250('\xD9'), '\xF9');  // Ů ů
  EXPECT_EQ(lowerWindows1250('\xA3'), '\xB3');  // Ł ł
  EXPECT_EQ(lowerWindows1250('\xD7'), '\xD7');  // ×, no letter
  EXPECT_EQ(lowerWindows1250('\xDF'), '\xDF');  // ß has no capital here
}

TEST(HtmlText, MarkupFromTheInputShowsAsText) {
  struct Row { const char* bytes; const char* page; };
  const Row rows[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"onmouseover=x", "&quot;onmouseover=x"},
      {"</svg>&#38;'", "&lt;/svg&gt;&amp;#38;&#39;"},
      {"a\tb", "a\tb"},
  };
  for (const Row& row : rows) {
    std::string out;
    appendHtmlText(out, row.bytes);
    EXPECT_EQ(out, row.page);
  }
  // Control bytes show as their symbols, never as themselves.
  std::string controls;
  appendHtmlText(controls, std::string_view("\x00\x1B\x7F\r", 4));
  EXPECT_EQ(controls, "\xE2\x90\x80\xE2\x90\x9B\xE2\x90\xA1\xE2\x90\x8D");
}

TEST(HtmlText, NamesShowAsUtf8WhenTheyAreElseAsTheCodePage) {
  EXPECT_TRUE(isValidUtf8("Kůň.out"));
  EXPECT_FALSE(isValidUtf8("K\xF9\xF2.out"));
  EXPECT_FALSE(isValidUtf8("\xC0\x80"));          // overlong
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // a surrogate
  EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  std::string out;
  appendHtmlName(out, "Kůň.out");
  appendHtmlName(out, " K\xF9\xF2<.out");
  EXPECT_EQ(out, "Kůň.out Kůň&lt;.out");
}

}  // namespace
}  // namespace zelmo
