#include "stipulation/stipulation.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmo {
namespace {

struct Converted {
  std::string forderung;  // the text after "Forderung "
  std::string optionWords;
  bool rejected;  // remark and console line written
};

Converted convert(std::string_view stipulation, std::string_view text3 = "") {
  testing::StepRun step;
  Problem problem;
  problem.optionWords = " left over";
  problem.record.stipulation = stipulation;
  problem.record.text3 = text3;
  convertStipulation(problem, step.run);
  std::string file = step.fileText();
  std::string console = step.consoleText();
  bool rejected = file.starts_with("Bemerkung !!! Unknown stipulation\r\n");
  EXPECT_EQ(console, rejected ? "Pozice c. 1  - chybna vyzva\n" : "") << stipulation;
  std::string last = file.substr(rejected ? 35 : 0);
  EXPECT_TRUE(last.starts_with("Forderung ") && last.ends_with("\r\n")) << testing::escaped(file);
  EXPECT_EQ(problem.record.stipulation, last.substr(10, last.size() - 12));
  return {problem.record.stipulation, problem.optionWords, rejected};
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
      {"h=#2", "", "h=#2", "", false},
      {"h#=2", "", "#1", "", true},
      // "=" rule, with "==" as one goal sign
      {"h=", "", "#1", "", true},
      {"h==", "", "#1", "", true},
      {"h=2", "", "h=2", "", false},
      {"h==x", "", "#1", "", true},
      {"h=2*", "", "h=2", " Satzspiel", false},
      // a rejected stipulation loses its star with everything else
      {"h#0*", "", "#1", "", true},
      // nothing before the star: rejected, set play kept
      {"*#2", "", "#1", " Satzspiel", true},
      // series target square from text 3
      {"", "Ser.Ziel E4 - #3 Text", "Ser-Ze4 #3 Text", "", false},
      {"ser", "abc SER.ZIEL", "Ser-Z", "", false},
      {"ser", "ser.ziel-G", "Ser-Zg", "", false},
      {"ser", "ser.ziel-Gh", "Ser-Zgh", "", false},
      {"#2", "ser.ziel E4", "#2", "", false},
      {"ser", "ser.zie E4", "#1", "", true},
  };
  for (const Row& row : rows) {
    Converted c = convert(row.record, row.text3);
    EXPECT_EQ(c.forderung, row.forderung) << row.record << " / " << row.text3;
    EXPECT_EQ(c.optionWords, row.words) << row.record;
    EXPECT_EQ(c.rejected, row.rejected) << row.record;
  }
}

TEST(Stipulation, OnlyBlanksAreRemovedAndOnlyAsciiLowerCased) {
  EXPECT_EQ(convert("H\t#2").forderung, "h\t#2");
  EXPECT_EQ(convert("\xC8#2").forderung, "\xC8#2");
}

}  // namespace
}  // namespace zelmo
