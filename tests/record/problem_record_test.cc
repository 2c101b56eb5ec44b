#include "record/problem_record.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

namespace zelmo {
namespace {

// The record is filled in place: its fields are views of its info line.
void split(std::string_view infoLine, ProblemRecord& record) {
  record.infoLine = infoLine;
  splitInfoLine(record);
  lowerCaseMarkerValue(record);
  buildProblemText(record);
}

TEST(ProblemRecord, SplitsTheWorkedInfoLine) {
  ProblemRecord r;
  split("h#2/ZXE4E5@(G)D'A. Author,Some Source No 12,TEXT THREE,Text four{x},more", r);
  EXPECT_EQ(r.stipulation, "h#2");
  EXPECT_EQ(r.parameters, "ZXe4e5D");
  EXPECT_EQ(r.parameterGroup, "@(G)");
  EXPECT_EQ(r.author, "A. Author");
  EXPECT_EQ(r.source, "Some Source No 12");
  EXPECT_EQ(r.text3, "TEXT THREE");
  EXPECT_EQ(r.text4, "Text four");
  EXPECT_EQ(r.problemText, "TEXT THREE TEXT FOUR");
}

TEST(ProblemRecord, MissingPartsLeaveFieldsEmpty) {
  struct Row { const char* info; const char* stipulation; const char* parameters; const char* group;
               const char* author; const char* source; const char* text3; const char* text4; };
  const Row rows[] = {
      {"", "", "", "", "", "", "", ""},
      {"#2/C3M", "#2", "C3M", "", "", "", "", ""},
      {"#2'Only Author'x", "#2", "", "", "Only Author'x", "", "", ""},
      {"#2'A,S", "#2", "", "", "A", "S", "", ""},
      {"#2'A,S,t3{x}", "#2", "", "", "A", "S", "t3{x}", ""},
      {"#2'A,S,t3,t4,t5", "#2", "", "", "A", "S", "t3", "t4"},
      {"#2'A,S,t3,t4{c,d", "#2", "", "", "A", "S", "t3", "t4"},
      {"#2/a/b'x/y", "#2", "a/b", "", "x/y", "", "", ""},
      {"#2/M@(IE4", "#2", "M", "@(IE4", "", "", "", ""},
      {"#2/M@(K)G@(B)", "#2", "MG@(B)", "@(K)", "", "", "", ""},
      {" #2 , x'a , b ,", " #2 , x", "", "", "a ", " b ", "", ""},
  };
  for (const Row& row : rows) {
    ProblemRecord r;
    split(row.info, r);
    EXPECT_EQ(r.stipulation, row.stipulation) << row.info;
    EXPECT_EQ(r.parameters, row.parameters) << row.info;
    EXPECT_EQ(r.parameterGroup, row.group) << row.info;
    EXPECT_EQ(r.author, row.author) << row.info;
    EXPECT_EQ(r.source, row.source) << row.info;
    EXPECT_EQ(r.text3, row.text3) << row.info;
    EXPECT_EQ(r.text4, row.text4) << row.info;
  }
}

// The record is filled anew for every problem: a line with parts missing
// keeps nothing of a full line split before it into the same record.
TEST(ProblemRecord, MissingPartsKeepNothingOfTheProblemBefore) {
  const char* const lines[] = {"", "#2/C3M", "#2'A", "#2'A,S", "#2'A,S,t3", "#2'A,S,t3,t4", "#2'A,S,,"};
  const std::string full = "h#2/ZX@(G)'Author,Source,Text 0.1,Four{x},more";
  for (const char* line : lines) {
    ProblemRecord fresh;
    fresh.infoLine = line;
    splitInfoLine(fresh);
    ProblemRecord reused;
    reused.infoLine = full;
    splitInfoLine(reused);
    reused.infoLine = line;
    splitInfoLine(reused);
    EXPECT_EQ(reused.stipulation, fresh.stipulation) << line;
    EXPECT_EQ(reused.parameters, fresh.parameters) << line;
    EXPECT_EQ(reused.parameterGroup, fresh.parameterGroup) << line;
    EXPECT_EQ(reused.author, fresh.author) << line;
    EXPECT_EQ(reused.source, fresh.source) << line;
    EXPECT_EQ(reused.text3, fresh.text3) << line;
    EXPECT_EQ(reused.text4, fresh.text4) << line;
    EXPECT_EQ(reused.problemText, fresh.problemText) << line;
    EXPECT_EQ(reused.problemTextFirstZero, fresh.problemTextFirstZero) << line;
  }
}

TEST(ProblemRecord, LowerCasesFourCharactersAfterTheFirstMarker) {
  struct Row { const char* parameters; const char* lowered; };
  const Row rows[] = {
      {"XE4E5M", "Xe4e5M"},     {"xE4E5M", "xe4e5M"}, {"TABCDE", "TabcdE"},
      {"MTE4XA1B2C", "MTE4Xa1b2C"},  // an X wins over an earlier T
      {"CXA", "CXa"},  // a short tail is lowered as far as it goes
      {"M", "M"},
      {"MTABTCDEF", "MTabtcDEF"},  // the first T, not a later one
      {"XAXBCDE", "XaxbcDE"},      // the first X, not a later one
      {"tXABCDE", "tXabcdE"},      // an X wins over an earlier small t
      {"\xD8\xF8\xD4\xF4TABCDE", "\xD8\xF8\xD4\xF4TabcdE"},  // bytes that are X or T but for bit 0x80
  };
  for (const Row& row : rows) {
    ProblemRecord r;
    r.parameters = row.parameters;
    lowerCaseMarkerValue(r);
    EXPECT_EQ(r.parameters, row.lowered) << row.parameters;
  }
}

TEST(ProblemRecord, ProblemTextSpellsOutUmlautsAndDropsThreeCharacters) {
  ProblemRecord r;
  r.text3 = "Grash\xFCpfer \xC4\xD6\xDC\xE4\xF6 ~`\\ \xE8";
  r.text4 = "x";
  buildProblemText(r);
  EXPECT_EQ(r.problemText, "GRASHUEPFER AEOEUEAEOE  \xE8 X");

  ProblemRecord empty;
  buildProblemText(empty);
  EXPECT_EQ(empty.problemText, " ");
}

// buildProblemText takes most bytes from a table; every byte, in either
// text and between others, comes out as the plain rule gives it.
TEST(ProblemRecord, ProblemTextTableAgreesWithThePlainRule) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::string expected;
  for (char c : all) {
    char out[2];
    expected.append(out, addProblemTextBytePlainly(c, out));
  }
  ProblemRecord r;
  r.text3 = all;
  r.text4 = all;
  buildProblemText(r);
  EXPECT_EQ(r.problemText, expected + ' ' + expected);
}

// The fields cut plainly, one search after another: the stipulation up to
// the first "'", author, source and text 3 each up to the next ",", text 4
// up to the next "," or a "{" before it; a field not ended runs to the end
// of the line and those after it stay empty.
struct PlainFields {
  std::string_view fields[5];
};

PlainFields cutPlainly(std::string_view line) {
  PlainFields plain;
  std::size_t start = 0;
  for (int field = 0; field < 5 && start <= line.size(); ++field) {
    std::size_t end = line.find(field == 0 ? '\'' : ',', start);
    if (end == std::string_view::npos) end = line.size();
    if (field == 4) end = std::min(end, line.substr(0, end).find('{', start));
    plain.fields[field] = line.substr(start, end - start);
    start = end + 1;
  }
  return plain;
}

// splitInfoLine finds texts 3 and 4 in the pass that builds the problem
// text: over random and hostile lines (separators in every order, none,
// at either end, umlauts and the dropped bytes, every byte value) its
// fields agree with the plain cut, its text with buildProblemText, and the
// first "0" it notes with a plain search of the text.
TEST(ProblemRecord, SplitAndProblemTextAgreeWithThePlainCut) {
  std::mt19937 random(18);
  const std::string_view pieces[] = {"'", ",", "{", "}", "/", "@(", ")", "a", "Z", " ", "0.", "\xFC",
                                     "\xD6", "~", "`", "\\", "\xE8", "\x80", "\xFF", "h#2", "Kamel"};
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    for (std::size_t n = random() % 24; n > 0; --n) {
      if (random() % 8 == 0)
        line += static_cast<char>(random());
      else
        line += pieces[random() % std::size(pieces)];
    }
    ProblemRecord r;
    r.infoLine = line;
    r.problemText = "left from the problem before";
    r.problemTextFirstZero = 99;
    splitInfoLine(r);
    PlainFields plain = cutPlainly(line);
    std::string_view stipulation = plain.fields[0].substr(0, plain.fields[0].find('/'));
    ASSERT_EQ(r.stipulation, stipulation) << line;
    ASSERT_EQ(r.author, plain.fields[1]) << line;
    ASSERT_EQ(r.source, plain.fields[2]) << line;
    ASSERT_EQ(r.text3, plain.fields[3]) << line;
    ASSERT_EQ(r.text4, plain.fields[4]) << line;
    ProblemRecord built;
    built.text3 = plain.fields[3];
    built.text4 = plain.fields[4];
    buildProblemText(built);
    ASSERT_EQ(r.problemText, built.problemText) << line;
    std::size_t zero = built.problemText.find('0');
    std::size_t firstZero = zero == std::string::npos ? 0 : zero + 1;
    ASSERT_EQ(r.problemTextFirstZero, firstZero) << line;
    ASSERT_EQ(built.problemTextFirstZero, firstZero) << line;
  }
}

}  // namespace
}  // namespace zelmo
