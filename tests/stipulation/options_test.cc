#include "stipulation/options.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmo {
namespace {

struct Options {
  std::string file;
  std::string console;
};

Options options(std::string_view stipulation, std::string_view parameters, std::string_view text,
                std::string_view startWords = "", bool noWhiteKing = false, bool noBlackKing = false) {
  testing::StepRun step;
  Problem problem;
  problem.record.stipulation = stipulation;
  problem.record.parameters = parameters;
  problem.record.problemText = text;
  // The first "0", as the record step notes it where it builds the text.
  std::size_t zero = text.find('0');
  problem.record.problemTextFirstZero = zero == std::string_view::npos ? 0 : zero + 1;
  problem.optionWords = startWords;
  problem.noWhiteKing = noWhiteKing;
  problem.noBlackKing = noBlackKing;
  writeOptionLine(problem, step.run);
  return {step.fileText(), step.consoleText()};
}

TEST(Options, WordsComeInTheirOrder) {
  struct Row { const char* stipulation; const char* parameters; const char* text; const char* start; const char* line; };
  const Row rows[] = {
      {"#2", "", " ", "", "Option Varianten"},
      {"h#2", "", " ", "", "Option Zugnummern MaxLoesungen 100"},
      {"ser-h#5", "", " ", "", "Option Zugnummern MaxLoesungen 100"},
      {"hs#2", "", " ", "", "Option Varianten"},
      {"h#2h=2", "", " ", "", "Option Zugnummern MaxLoesungen 100 Zugnummern MaxLoesungen 100"},
      {"#2", "DR", " ", "", "Option Verfuehrung Varianten Intelligent"},
      {"#2", "drz", " ", "", "Option Varianten"},  // the letters count in upper case only
      {"h#2", "", " 0.1... + 1.KG2", " Satzspiel", "Option Satzspiel Satzspiel Zugnummern MaxLoesungen 100"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(options(row.stipulation, row.parameters, row.text, row.start).file, std::string(row.line) + "\r\n")
        << row.stipulation << " " << row.parameters;
}

// The letters and goals are each found in one pass over the parameters and
// the stipulation; over random ones the words are those of plain searches.
TEST(Options, WordsAgreeWithPlainSearches) {
  std::mt19937 random(18);
  const char letters[] = "hH#=DdRrZz0.+-s";
  for (int round = 0; round < 5000; ++round) {
    std::string stipulation, parameters;
    for (std::size_t n = random() % 9; n > 0; --n) stipulation += letters[random() % (sizeof letters - 1)];
    for (std::size_t n = random() % 9; n > 0; --n) parameters += letters[random() % (sizeof letters - 1)];
    auto has = [](const std::string& text, std::string_view what) { return text.find(what) != std::string::npos; };
    bool helpMate = has(stipulation, "h#");
    bool helpStalemate = has(stipulation, "h=");
    std::string words;
    if (has(parameters, "D")) words += " Verfuehrung";
    if (!helpMate && !helpStalemate) words += " Varianten";
    if (has(parameters, "Z")) words += " WeissBeginnt";
    if (has(parameters, "R")) words += " Intelligent";
    if (helpMate) words += " Zugnummern MaxLoesungen 100";
    if (helpStalemate) words += " Zugnummern MaxLoesungen 100";
    Options o = options(stipulation, parameters, " NOTHING");
    std::string_view file = o.file;
    std::size_t option = file.find("Option");
    ASSERT_NE(option, std::string_view::npos) << stipulation << " / " << parameters;
    ASSERT_EQ(file.substr(option), "Option" + words + "\r\n") << stipulation << " / " << parameters;
  }
}

TEST(Options, SetPlayAnalysis) {
  struct Row { const char* parameters; const char* text; const char* word; const char* warning; };
  const Row rows[] = {
      {"", " NOTHING", "", ""},
      {"Z", " NOTHING", " WeissBeginnt", "MORDEX parameter Z without text 0.1..."},
      {"", " 0.1... + 1.KG2", " Satzspiel", ""},
      {"Z", " 0.1... + 1.KG2", " Satzspiel", "MORDEX parameter Z with text 0.1... + 1.1..."},
      {"Z", " 0.1...KG2", " WeissBeginnt", ""},
      {"", " 0.1...KG2", " WeissBeginnt", "0.1... without MORDEX parameter Z"},
      {"", "+ 1990.", " Satzspiel", ""},       // backward, down to the first character
      {"", "+X0.", " WeissBeginnt", "0.1... without MORDEX parameter Z"},  // a letter between
      {"", " 0.+", " Satzspiel", ""},
      {"", " 0.1.. A +", " WeissBeginnt", "0.1... without MORDEX parameter Z"},
      {"", " 1.10.2010 KG2 0.1 +", " WeissBeginnt", "0.1... without MORDEX parameter Z"},  // only the first "0."
      {"", "+10 X0.1...", " WeissBeginnt", "0.1... without MORDEX parameter Z"},  // a "0" before the "0."
  };
  for (const Row& row : rows) {
    Options o = options("#2", row.parameters, row.text);
    std::string expected;
    std::string console;
    if (*row.warning) {
      expected = "Bemerkung !!!" + std::string(row.warning) + "\r\n";
      console = "Pozice c. 1  - " + std::string(row.warning) + "\n";
    }
    expected += "Option Varianten" + std::string(row.word) + "\r\n";
    EXPECT_TRUE(testing::sameBytes(expected, o.file)) << row.text;
    EXPECT_EQ(o.console, console) << row.text;
  }
}

TEST(Options, KingRemarksStandInTheirOrder) {
  Options both = options("#2", "Z", " NOTHING", " Satzspiel", true, true);
  EXPECT_TRUE(testing::sameBytes(testing::lines({
                                     "Bemerkung !!!without text Ohne Wk ",
                                     "Bemerkung !!!without text Ohne Sk ",
                                     "Bemerkung !!!MORDEX parameter Z without text 0.1...",
                                     "Option Satzspiel OhneWk OhneSk Varianten WeissBeginnt",
                                 }),
                                 both.file));
  EXPECT_EQ(both.console,
            "Pozice c. 1  - neuveden text Ohne Wk \n"
            "Pozice c. 1  - neuveden text Ohne Sk \n"
            "Pozice c. 1  - MORDEX parameter Z without text 0.1...\n");

  EXPECT_EQ(options("#2", "", " OHNE WK OHNESK", "", true, true).file, "Option OhneWk OhneSk Varianten\r\n");
  Options spelled = options("#2", "", " OHNE  WK", "", true, false);
  EXPECT_EQ(spelled.file, "Bemerkung !!!without text Ohne Wk \r\nOption OhneWk Varianten\r\n");
}

TEST(Options, TimeLimitLines) {
  struct Row { const char* runOptions; const char* lines; };
  const Row rows[] = {{"", ""}, {"T", "opt MaxZeit 10\r\n"}, {"X", "opt MaxZeit 1\r\n"},
                      {"XT", "opt MaxZeit 10\r\nopt MaxZeit 1\r\n"}, {"AU", ""}};
  for (const Row& row : rows) {
    testing::StepRun step;
    step.run.runOptions = row.runOptions;
    writeTimeLimitLines(step.run);
    EXPECT_EQ(step.fileText(), row.lines) << row.runOptions;
  }
}

}  // namespace
}  // namespace zelmo
