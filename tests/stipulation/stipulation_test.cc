#include "stipulation/stipulation.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmo {
namespace {

struct Converted {
  std::string forderung;  // the text after "Forderung "
  std::string optionWords;
  bool rejected;  // remark and console line written
  std::string cut;  // the text reported as cut off
  bool unknown = false;  // written with the warning that the solver skips it
};

constexpr std::string_view REJECTED = "Bemerkung !!! Unknown stipulation\r\n";
constexpr std::string_view CUT = "Bemerkung !!!varovani - stipulation cut: ";
constexpr std::string_view UNKNOWN =
    "Bemerkung !!!varovani - POPEYE does not know this stipulation and will skip the problem\r\n";

Converted convert(std::string_view stipulation, std::string_view text3 = "") {
  testing::StepRun step;
  Problem problem;
  problem.record.stipulation = stipulation;
  problem.record.text3 = text3;
  convertStipulation(problem, step.run);
  std::string file = step.fileText();
  std::string console = step.consoleText();
  Converted c{{}, problem.optionWords, file.starts_with(REJECTED), {}};
  std::string_view last = file;
  if (c.rejected) last.remove_prefix(REJECTED.size());
  if (last.starts_with(CUT)) {
    std::size_t end = last.find("\r\n");
    c.cut = last.substr(CUT.size(), end - CUT.size());
    last.remove_prefix(end + 2);
  }
  c.unknown = last.starts_with(UNKNOWN);
  if (c.unknown) last.remove_prefix(UNKNOWN.size());
  std::string expectedConsole = c.rejected ? "Pozice c. 1  - chybna vyzva\n" : "";
  if (!c.cut.empty()) expectedConsole += "Pozice c. 1  - stipulation cut: " + c.cut + "\n";
  if (c.unknown) expectedConsole += "Pozice c. 1  - stipulation unknown to POPEYE\n";
  EXPECT_EQ(console, expectedConsole) << stipulation;
  EXPECT_TRUE(last.starts_with("Forderung ") && last.ends_with("\r\n")) << testing::escaped(file);
  c.forderung = last.substr(10, last.size() - 12);
  EXPECT_EQ(problem.record.stipulation, c.forderung);
  return c;
}

TEST(Stipulation, ConvertsTheShortForms) {
  struct Row { const char* record; const char* text3; const char* forderung; const char* words; bool rejected; };
  const Row rows[] = {
      {"h#2", "", "h#2", "", false},
      {"H# 2", "", "h#2", "", false},
      {"SH# 5", "", "ser-h#5", "", false},
      {"ser-h#3", "", "ser-h#3", "", false},
      {"sh#5", "", "ser-h#5", "", false},
      {"ss#3", "", "ser-s#3", "", false},
      {"sr#3", "", "ser-r#3", "", false},
      {"sd#4", "", "ser-#4", "", false},
      {"semir#2", "", "semi-r#2", "", false},
      {"semi-r#2", "", "semi-r#2", "", false},  // written the solver's way already
      {"h==2", "", "h==2", "", false},
      {"s#2*", "", "s#2", " Satzspiel", false},
      {"#2*x", "", "#2", " Satzspiel", false},
      {"#0", "", "#1", "", true},
      {"", "", "#1", "", true},
      // "#" rule: only the character right after the first "#" counts
      {"#", "", "#1", "", true},
      {"#a", "", "#1", "", true},
      {"#10", "", "#10", "", false},
      {"h#2.5", "", "h#2.5", "", false},
      {"h#=2", "", "#1", "", true},
      // "=" rule, with "==" as one goal sign
      {"h=", "", "#1", "", true},
      {"h==", "", "#1", "", true},
      {"h=2", "", "h=2", "", false},
      {"h==x", "", "#1", "", true},
      {"h=2=x", "", "h=2=x", "", false},  // the first "=" decides, not a later one
      {"h=2*", "", "h=2", " Satzspiel", false},
      // a rejected stipulation loses its star with everything else
      {"h#0*", "", "#1", "", true},
      // nothing before the star: rejected, set play kept
      {"*#2", "", "#1", " Satzspiel", true},
      // a comma between digits is a decimal comma, before the goal check
      {"H# 2,5", "", "h#2.5", "", false},
      {"ser-h#3,5*", "", "ser-h#3.5", " Satzspiel", false},
      {"h#2 ,5", "", "h#2.5", "", false},
      {"#1,2,3", "", "#1.2.3", "", false},
      {"h=2,5", "", "h=2.5", "", false},
      {"h#,5", "", "#1", "", true},
      // series target square from text 3: "Ser-Z", the square, a blank and
      // the move count, which may take the two places after the square
      {"", "ser.ziel:e4  5", "Ser-Ze4 5", "", false},
      {"", "Ser.Ziel:e4..5", "Ser-Ze4 5", "", false},
      {"", "Ser.Ziel e4 25", "Ser-Ze4 25", "", false},
      {"", "Ser.Ziel e4 10", "Ser-Ze4 10", "", false},
      {"", "ser.ziel e425", "Ser-Ze4 25", "", false},
      {"", "ser.ziel e4 05", "Ser-Ze4 05", "", false},
      {"ser", "ser.ziel e4xx  5", "Ser-Ze4 5", "", false},
      {"#2", "ser.ziel E4", "#2", "", false},
      {"ser", "ser.zie E4", "#1", "", true},
      // without a square of the board, or a move count of one move or more,
      // the solver cannot read it
      {"", "Ser.Ziel E4 - #3 Text", "#1", "", true},
      {"ser", "abc SER.ZIEL", "#1", "", true},
      {"ser", "ser.ziel-G", "#1", "", true},
      {"ser", "ser.ziel-Gh", "#1", "", true},
      {"ser", "ser.ziel i9xx5", "#1", "", true},
      {"", "ser.ziel:e4.. 0.1...", "#1", "", true},
      {"", "ser.ziel e4 00", "#1", "", true},
      {"", "ser.ziel e4 0", "#1", "", true},
  };
  for (const Row& row : rows) {
    Converted c = convert(row.record, row.text3);
    EXPECT_EQ(c.forderung, row.forderung) << row.record << " / " << row.text3;
    EXPECT_EQ(c.optionWords, row.words) << row.record;
    EXPECT_EQ(c.rejected, row.rejected) << row.record;
    EXPECT_FALSE(c.unknown) << row.record;
  }
}

// A stipulation that passes the goal check but that the solver would not
// read, or would skip as too long, is written with a warning before it; one
// the solver might crash on, losing every later problem, is rejected.
TEST(Stipulation, WarnsOfAStipulationTheSolverDoesNotKnow) {
  struct Row { const char* record; const char* forderung; bool unknown; bool rejected; };
  const Row rows[] = {
      {"semi#2", "semi-#2", true, false},
      {"x#2", "x#2", true, false},
      {"dia#2", "dia#2", true, false},
      {"(#2", "(#2", true, false},
      {"=#2", "=#2", true, false},
      {"h=#2", "h=#2", true, false},
      {"h=x#2", "h=x#2", true, false},  // a "#" anywhere comes before any "="
      {"#2->", "#2->", true, false},
      {"0->#2", "0->#2", true, false},
      {"phser-h#2", "phser-h#2", true, false},
      {"#500", "#500", true, false},  // longer than the solver plays
      {"#499", "#499", false, false},
      {"1->hsx1#5", "1->hsx1#5", false, false},
      // the solver would crash on these
      {"99999->#2", "#1", false, true},
      {"hsx0#5", "#1", false, true},  // a help-self play of no move
  };
  for (const Row& row : rows) {
    Converted c = convert(row.record);
    EXPECT_EQ(c.forderung, row.forderung) << row.record;
    EXPECT_EQ(c.unknown, row.unknown) << row.record;
    EXPECT_EQ(c.rejected, row.rejected) << row.record;
  }
}

// The solver reads the stipulation as one word: a byte that cannot stand in
// a word ends it, and the rest would be read as further words, commands
// included.
TEST(Stipulation, IsCutToTheOneWordTheSolverReads) {
  struct Row { std::string record; const char* text3; const char* forderung; const char* cut; bool rejected; };
  const Row rows[] = {
      {"#2;EndeProblem", "", "#2", ";endeproblem", false},
      {"h#2,a", "", "h#2", ",a", false},
      {"H# 2,x", "", "h#2", ",x", false},  // no decimal comma: no digit after it
      {"#2\t", "", "#2", "\t", false},
      {"#2\xC8", "", "#2", "\xC8", false},  // accented letters are no word bytes
      {"s#2*\t", "", "s#2", "", false},      // cut by the star first
      {"", "ser.ziel e4xx5, More", "Ser-Ze4 5", ", More", false},
      {"", "ser.ziel e4xx5 6", "Ser-Ze4 5", " 6", false},
      // what is kept must still be a stipulation, or nothing is reported as cut
      {"H\t#2", "", "#1", "", true},
      {"\xC8#2", "", "#1", "", true},
      {"h*#2", "", "#1", "", true},
      {"2\t#2", "", "#1", "", true},  // a move count with no goal sign before it
      {"#2" + std::string(62, 'a'), "", "", "", false},   // 64 bytes: kept
      {"#2" + std::string(63, 'a'), "", "#1", "", true},  // 65 bytes: too long
      {"#2" + std::string(298, 'a') + ";x", "", "#1", "", true},
      // a move count of four digits or more the solver cannot take
      {"#999", "", "#999", "", false},
      {"h#9999", "", "#1", "", true},
      {"#2 10100", "", "#1", "", true},
      {"", "ser.ziel e4xx1000", "#1", "", true},
  };
  for (const Row& row : rows) {
    Converted c = convert(row.record, row.text3);
    std::string forderung = *row.forderung ? row.forderung : row.record;
    EXPECT_EQ(c.forderung, forderung) << testing::escaped(row.record);
    EXPECT_EQ(c.cut, row.cut) << testing::escaped(row.record);
    EXPECT_EQ(c.rejected, row.rejected) << testing::escaped(row.record);
  }
  EXPECT_EQ(convert("h*#2").optionWords, " Satzspiel");
}

}  // namespace
}  // namespace zelmo
