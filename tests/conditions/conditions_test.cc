#include "conditions/conditions.h"

#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "conditions/code_search.h"
#include "conditions/condition_tables.h"
#include "conditions/name_search.h"
#include "conditions/rex_inclusive.h"
#include "output_checks.h"
#include "position/write_position.h"
#include "test_support.h"
#include "text/bytes.h"
#include "text/solver_syntax.h"

namespace zelmo {
namespace {

struct Conditions {
  std::string file;
  std::string console;
};

Conditions conditions(std::string_view parameters, std::string_view group, std::string_view text = " ") {
  testing::StepRun step;
  step.run.problemNumber = 4;
  Problem problem;
  problem.record.parameters = parameters;
  problem.record.parameterGroup = group;
  problem.record.problemText = text;
  writeConditions(problem, step.run);
  return {step.fileText(), step.consoleText()};
}

TEST(Conditions, ParameterCodes) {
  struct Row { const char* parameters; const char* group; const char* file; };
  const Row rows[] = {
      {"", "", ""},
      {"ZD", "", ""},
      {"C", "", "Bedingung Circe\r\n"},
      {"C7", "", "Bedingung Circe\r\n"},
      {"C1C3", "", "Bedingung CouscousCirce\r\n"},
      {"C3C1", "", "Bedingung CouscousCirce\r\n"},
      {"C5C2", "", "Bedingung EquipollentsCirce\r\n"},
      {"C4", "", "Bedingung Marscirce\r\n"},
      {"M", "", "Bedingung  Madrasi\r\n"},
      {"C3M", "", "Bedingung CouscousCirce Madrasi\r\n"},
      {"M1G", "", "Bedingung  Madrasi RexInklusive Sentinelles\r\n"},
      {"^", "", "Bedingung  SchwarzerLaengstzueger\r\n"},
      {"^3^1", "", "Bedingung  SchwarzerKuerzestzueger WeisserKuerzestzueger\r\n"},
      {"^8", "", "Bedingung  AlphabetischesSchach\r\n"},
      {"^2^9", "", "Bemerkung !!! condition not for POPEYE\r\n"},
      {"^9M^9", "", "Bemerkung !!! condition not for POPEYE\r\nBedingung  Madrasi\r\n"},
      {"c3mg^", "", "Bedingung  SchwarzerLaengstzueger\r\n"},  // codes are upper case
      {"", "@(K)", "Bedingung  KoeKo\r\n"},
      {"", "@(G)", "Bedingung  Gitterschach\r\n"},
      {"", "@(GK)", "Bedingung  KontaktGitter\r\n"},
      {"", "@(KG)", "Bedingung  KontaktGitter\r\n"},
      {"", "@(M)", "Bedingung  MonochromesSchach\r\n"},
      {"", "@(B)", "Bedingung  BichromesSchach\r\n"},
      {"", "@(O)", "Bedingung  Ohneschlag\r\n"},
      {"", "@(Ie4)", "Bedingung  Imitator e4\r\n"},
      {"", "@(IE4)", "Bedingung  Imitator E4\r\n"},
      {"C", "@(KG)", "Bedingung Circe KontaktGitter\r\n"},
      {"", "@(M@(G", "Bedingung  Gitterschach MonochromesSchach\r\n"},
      {"", "@(O@(B@(K@(Ie4", "Bedingung  KoeKo BichromesSchach Ohneschlag Imitator e4\r\n"},
      {"C1^4^M", "", "Bedingung SpiegelCirce Madrasi WeisserLaengstzueger\r\n"},
  };
  for (const Row& row : rows) {
    Conditions c = conditions(row.parameters, row.group);
    EXPECT_TRUE(testing::sameBytes(row.file, c.file)) << row.parameters << " " << row.group;
    EXPECT_EQ(c.console, "") << row.parameters;
  }
}

// Without a square the solver would read the next word, "WeiteresProblem"
// or "EndeProblem" included, as the imitator's squares.
TEST(Conditions, AnImitatorNeedsASquareOfTheBoard) {
  const std::string remark = "Bemerkung !!! condition needs a square: Imitator\r\n";
  const std::string console = "Pozice c. 4  - condition needs a square: Imitator\n";
  struct Row { const char* parameters; const char* group; std::string file; };
  const Row rows[] = {
      {"", "@(I)", remark},
      {"", "@(I", remark},
      {"", "@(Ii9)", remark},
      {"", "@(Ie)", remark},
      {"", "@(I\te4)", remark},
      {"C", "@(Ie9", remark + "Bedingung Circe\r\n"},
  };
  for (const Row& row : rows) {
    Conditions c = conditions(row.parameters, row.group);
    EXPECT_TRUE(testing::sameBytes(row.file, c.file)) << testing::escaped(row.group);
    EXPECT_EQ(c.console, console) << testing::escaped(row.group);
  }
}

TEST(Conditions, NamedConditions) {
  struct Row { const char* parameters; const char* group; const char* text; const char* file; const char* console; };
  const Row rows[] = {
      {"", "", " ANTICIRCE", "Bedingung  AntiCirce\r\n", ""},
      {"", "", " NEUKOEKO", "Bedingung  NeuKoeko\r\n", ""},
      {"", "", " ANTIANDERNACHSCHACH", "Bedingung  AntiAndernachSchach\r\n", ""},
      {"", "", " HYPERVOLAGE", "Bedingung  Hypervolage\r\n", ""},
      {"", "", " HYPERVOLAGE, VOLAGE", "Bedingung  Volage Hypervolage\r\n", ""},
      {"", "", " PATROL PATROUILLESCHACH", "Bedingung  PatrouilleSchach PatrouilleSchach\r\n", ""},
      {"", "", " REVERSESEINSTEINSCHACH", "Bedingung  ReversesEinsteinSchach\r\n", ""},
      {"", "", " BIWOOZLES", "Bedingung  BiWoozles\r\n", ""},
      {"", "", " CIRCEASSASSIN", "Bedingung  AssassinCirce\r\n", ""},
      {"", "", " SUPERCIRCEX", "Bedingung  SuperCirce\r\n", ""},  // inside a word that is no table name
      {"C5", "", " EQUIPOLLENTSCIRCE", "Bedingung EquipollentsCirce EquipollentsCirce\r\n", ""},
      {"M", "", " MADRASI REXINCLUSIVE",
       "Bemerkung !!!without MORDEX parameter for RexInclusive\r\nBedingung  Madrasi RexInklusive\r\n",
       " - without MORDEX parameter for RexInclusive"},
      {"", "", " MADRASI SENTINELLES", "Bemerkung !!!without MORDEX parameter for Sentinelles\r\n",
       " - without MORDEX parameter for Sentinelles"},
      {"^", "", " WEISSERLAENGSTZUEGER", "Bedingung  SchwarzerLaengstzueger\r\n", ""},
      {"", "@(KG)", " GITTERSCHACH",
       "Bemerkung !!!without MORDEX parameter for Gitterschach\r\nBedingung  KontaktGitter\r\n",
       " - without MORDEX parameter for Gitterschach"},
      {"", "", " MARS CIRCE", "Bemerkung !!!without MORDEX parameter for Mars circe\r\n",
       " - without MORDEX parameter for Mars circe"},
      {"", "", " MARS  CIRCE", "Bemerkung !!!without MORDEX parameter for Circe\r\n",
       " - without MORDEX parameter for Circe"},
      {"C", "", " CIRCE", "Bedingung Circe\r\n", ""},
      {"C", "", " Circe", "Bedingung Circe\r\n", ""},
      {"", "", " MAGISCHEFELDER LOCH", "Bemerkung !!! condition needs a list: MagischeFelder\r\n"
                                       "Bemerkung !!! condition needs a list: Loch\r\n",
       " - condition needs a list: MagischeFelder\n"
       "Pozice c. 4  - condition needs a list: Loch"},
      {"M", "", " UWNUR", "Bemerkung !!! condition needs a list: UWnur\r\nBedingung  Madrasi\r\n",
       " - condition needs a list: UWnur"},
  };
  for (const Row& row : rows) {
    Conditions c = conditions(row.parameters, row.group, row.text);
    EXPECT_TRUE(testing::sameBytes(row.file, c.file)) << row.text;
    std::string console = *row.console ? "Pozice c. 4 " + std::string(row.console) + "\n" : "";
    EXPECT_EQ(c.console, console) << row.text;
  }
}

// The solver takes "RexInklusive" only straight after a condition it
// applies to, and only once there; anywhere else it reads no condition
// after it.
TEST(Conditions, RexInklusiveOnlyWhereTheSolverTakesIt) {
  const std::string leftOut = "Bemerkung !!! RexInklusive without a condition it applies to\r\n";
  const std::string noCode = "Bemerkung !!!without MORDEX parameter for RexInclusive\r\n";
  struct Row { const char* parameters; const char* text; std::string file; bool reported; };
  const Row rows[] = {
      {"M1", " ", "Bedingung  Madrasi RexInklusive\r\n", false},
      {"C", " REXINCLUSIVE", noCode + "Bedingung Circe RexInklusive\r\n", false},
      {"C4", " REXINCLUSIVE", noCode + "Bedingung Marscirce RexInklusive\r\n", false},
      {"", " CIRCECLONE REXINCLUSIVE", noCode + "Bedingung  CirceClone RexInklusive\r\n", false},
      {"", " BEAMTENSCHACH REXINCLUSIVE", noCode + leftOut + "Bedingung  BeamtenSchach\r\n", true},
      {"", " CHAMAELEONCIRCE REXINCLUSIVE", noCode + leftOut + "Bedingung  ChamaeleonCirce\r\n", true},
      {"C3", " REXINCLUSIVE", noCode + leftOut + "Bedingung CouscousCirce\r\n", true},
      {"", " REXINCLUSIVE", noCode + leftOut, true},
      {"M1", " REXINCLUSIVE", leftOut + "Bedingung  Madrasi RexInklusive\r\n", true},
      {"M", " MADRASI REXINCLUSIVE BEAMTENSCHACH", noCode + "Bedingung  Madrasi RexInklusive BeamtenSchach\r\n",
       false},
      {"M1", " MADRASI REXINCLUSIVE BEAMTENSCHACH", leftOut + "Bedingung  Madrasi RexInklusive BeamtenSchach\r\n",
       true},
      {"M1", " REX INCLUSIV VOLAGE REXINCLUSIVE", leftOut + "Bedingung  Madrasi RexInklusive Volage\r\n", true},
  };
  for (const Row& row : rows) {
    Conditions c = conditions(row.parameters, "", row.text);
    EXPECT_TRUE(testing::sameBytes(row.file, c.file)) << row.parameters << row.text;
    EXPECT_EQ(contains(c.console, "Pozice c. 4  - RexInklusive left out\n"), row.reported) << row.text;
  }
}

// Word sequences straight to the step that leaves the words out, some of
// them such as no record gives (a RexInklusive after BeamtenSchach).
TEST(Conditions, RexInklusiveLeftOutOfTheWords) {
  struct Row { const char* words; const char* kept; };
  const Row rows[] = {
      {" BeamtenSchach RexInklusive", " BeamtenSchach"},
      {" MessignySchach RexInklusive Volage", " MessignySchach Volage"},
      {" MarsSpiegelCirce RexInklusive", " MarsSpiegelCirce"},
      {" Imitator e4 RexInklusive", " Imitator e4"},
      {" RexInklusive RexInklusive", ""},
      {"Circe RexInklusive RexInklusive Madrasi RexInklusive", "Circe RexInklusive Madrasi RexInklusive"},
      {" Isardam RexInklusive Volage", " Isardam RexInklusive Volage"},
      {" madrasi RexInklusive", " madrasi RexInklusive"},
      {" Volage RexInklusiveX", " Volage RexInklusiveX"},
  };
  for (const Row& row : rows) {
    std::string words = row.words;
    EXPECT_EQ(leaveOutUnattachedRexInclusive(words), std::string_view(row.words) != row.kept) << row.words;
    EXPECT_EQ(words, row.kept) << row.words;
  }
}

// Every word the tables write is a condition the solver reads, and takes
// "RexInklusive" after it exactly when the converter's table says so.
TEST(ConditionTables, EveryWordIsOneTheSolverReads) {
  std::vector<std::string_view> words(std::begin(REX_INCLUSIVE_CONDITIONS), std::end(REX_INCLUSIVE_CONDITIONS));
  for (const TextConditionRow& row : TEXT_CONDITION_TABLE)
    if (row.form == WordForm::bare) words.push_back(row.word.substr(1));
  for (std::span<const CodeWord> codes : {std::span<const CodeWord>(ADDITIVE_CODES),
                                          std::span<const CodeWord>(REPLACING_GROUP_CODES),
                                          std::span<const CodeWord>(ADDED_GROUP_CODES)})
    for (const CodeWord& code : codes) words.push_back(code.word.substr(1));
  for (const CodeWord& code : CIRCE_CODES) words.push_back(code.word);
  for (const CodeWord& code : MOVER_CODES)
    if (!code.word.empty()) words.push_back(code.word.substr(1));
  const std::string opening = "Anfangproblem\r\nProtokoll OUT.LST\r\n\r\n";
  for (std::string_view word : words) {
    if (word == REX_INCLUSIVE) continue;
    std::string line = "Bedingung " + std::string(word);
    EXPECT_EQ(testing::checkSolverReading(opening + line + "\r\n"), "") << word;
    std::string after = opening + line + " RexInklusive Volage\r\n";
    EXPECT_EQ(testing::checkSolverReading(after).empty(), takesRexInclusive(word.substr(word.rfind(' ') + 1)))
        << word;
  }
}

// The check of condition lines reads as the solver does: a word that is no
// condition, or the start of more than one, or a condition without the
// squares it takes, or a RexInklusive nothing before it takes, stops it.
TEST(ConditionTables, TheReadingCheckStopsWhereTheSolverStops) {
  struct Row { const char* line; bool read; };
  const Row rows[] = {
      {"Circe RexInklusive RexInklusive", true},  // among Circe's variant words
      {" Isardam RexInklusive Andernach", true},
      {" madrasi rexinklusive", true},
      {" Imitator e4e5 Volage", true},
      {" Madrasi RexInklusive RexInklusive", false},
      {" KoeKo RexInklusive", false},
      {" RexInklusive Madrasi", false},
      {"Circe Foo Madrasi", false},
      {" Anti", false},
      {" Imitator Volage", false},
      {" Loch", false},
      {" UWnur", false},
      {" ", false},
  };
  const std::string opening = "Anfangproblem\r\nProtokoll OUT.LST\r\n\r\nBedingung ";
  for (const Row& row : rows)
    EXPECT_EQ(testing::checkSolverReading(opening + row.line + "\r\n").empty(), row.read) << row.line;
}

Conditions imitator(std::string_view group, std::string_view white, std::string_view black, int columns = 8) {
  testing::StepRun step;
  step.run.problemNumber = 4;
  Problem problem;
  problem.record.parameterGroup = group;
  problem.record.whiteLine = white;
  problem.record.blackLine = black;
  problem.record.boardColumns = columns;
  problem.record.problemText = " ";
  writeConditions(problem, step.run);
  return {step.fileText(), step.consoleText()};
}

// The solver puts the imitator on an occupied square and keeps the piece
// there, which then cannot move while the imitator stands on it.
TEST(Conditions, AnImitatorOnAnOccupiedSquare) {
  auto remark = [](std::string_view square) {
    return "Bemerkung !!!varovani - imitator on an occupied square: the piece on " + std::string(square) +
           " stays but cannot move while the imitator is on it\r\n";
  };
  struct Row { const char* group; const char* white; const char* black; int columns; const char* square; };
  const Row rows[] = {
      {"@(IE5)", "KC1DD1", "KA8PE4", 8, nullptr},
      {"@(IE4)", "KC1DD1", "KA8PE4", 8, "E4"},
      {"@(Ie4)", "KE4DD1", "KA8", 8, "E4"},
      {"@(Ia8)", "KE4DD1", "KA8", 8, "A8"},
      {"@(Ie4)", "KC1XE4", "KA8", 8, "E4"},  // a fairy piece
      {"@(Ie4)", "KC1", "KA8PE4PE4", 8, "E4"},
      {"@(Ie4)", "KC1", "KA81E4", 8, nullptr},  // no piece letter: dropped
      {"@(Ie4)", "KC11E4", "KA8", 8, "E4"},     // written as a dummy
      {"@(Ie4)", "KC1", "KA8PE4", 4, nullptr},  // off the board: dropped
      {"@(Ie4)", "KC1PE", "KA8", 8, nullptr},   // a short group
  };
  for (const Row& row : rows) {
    Conditions c = imitator(row.group, row.white, row.black, row.columns);
    std::string line = "Bedingung  Imitator " + std::string(row.group).substr(3, 2) + "\r\n";
    std::string file = row.square ? remark(row.square) + line : line;
    EXPECT_TRUE(testing::sameBytes(file, c.file)) << row.white << " " << row.black;
    std::string console =
        row.square ? "Pozice c. 4  - imitator on an occupied square: " + std::string(row.square) + "\n" : "";
    EXPECT_EQ(c.console, console) << row.white << " " << row.black;
  }
}

// The squares the step takes as occupied are those on which the position
// step writes a piece, on random piece lines with bad letters, shared and
// short groups, squares off the board, and small boards.
TEST(Conditions, OccupiedSquaresAreThoseThePositionStepWrites) {
  const std::string letters = "KKDVSJPCTXB1";
  const std::string columns = "ABCDEFGHI";
  const std::string rows = "123456789";
  std::mt19937 random(2404);
  for (int round = 0; round < 2000; ++round) {
    Problem problem;
    ProblemRecord& record = problem.record;
    auto line = [&] {
      std::string groups;
      for (int n = static_cast<int>(random() % 6); n > 0; --n) {
        groups += letters[random() % letters.size()];
        groups += columns[random() % 3 == 0 ? random() % columns.size() : 3 + random() % 2];
        groups += rows[random() % 3 == 0 ? random() % rows.size() : 3 + random() % 2];
      }
      if (!groups.empty() && random() % 5 == 0) groups.pop_back();
      return groups;
    };
    record.whiteLine = line();
    record.blackLine = line();
    record.boardColumns = random() % 4 == 0 ? static_cast<int>(1 + random() % 8) : 8;
    record.boardRows = random() % 4 == 0 ? static_cast<int>(1 + random() % 8) : 8;
    record.problemText = " ";
    testing::StepRun step;
    PositionWork work;
    writePosition(problem, work, step.run);
    const std::string file = step.fileText();
    std::string written;
    for (std::string_view rest = file; !rest.empty();) {
      std::string_view lineText = rest.substr(0, rest.find("\r\n"));
      rest.remove_prefix(lineText.size() + 2);
      if (lineText.starts_with("bed ") || lineText.starts_with("Bemerkung ")) continue;
      for (std::size_t at = 0; at <= lineText.size();) {
        std::size_t end = std::min(lineText.find(' ', at), lineText.size());
        std::string_view word = lineText.substr(at, end - at);
        // A piece: its code and its square, "Ke1" or "DUe4".
        if (word.size() >= 3 && word.size() <= 4 && isSolverSquare(word.substr(word.size() - 2)))
          written += upperAsciiCopy(word.substr(word.size() - 2));
        at = end + 1;
      }
    }
    for (char column = 'A'; column <= 'H'; ++column) {
      for (char row = '1'; row <= '8'; ++row) {
        const char square[] = {column, row};
        bool shown = false;
        for (std::size_t at = 0; at + 2 <= written.size(); at += 2)
          shown = shown || written.compare(at, 2, square, 2) == 0;
        ASSERT_EQ(pieceWrittenOn(record, std::string_view(square, 2)), shown)
            << record.whiteLine << " / " << record.blackLine << " " << record.boardColumns << "x"
            << record.boardRows << " " << std::string_view(square, 2) << "\n" << file;
      }
    }
  }
}

// The one pass over the parameters against one search per code, on texts
// of codes, pieces of codes and filler, so that codes repeat, overlap, and
// stand at either end or are cut there.
template <const auto& CODES>
void expectCodesAsSearchedOneByOne(const std::string& text) {
  std::uint32_t present = presentCodes<CODES>(text);
  for (std::size_t i = 0; i < std::size(CODES); ++i)
    ASSERT_EQ((present >> i & 1) != 0, contains(text, CODES[i].code)) << testing::escaped(text) << " " << CODES[i].code;
  ASSERT_EQ(present >> std::size(CODES), 0u) << testing::escaped(text);
}

TEST(ConditionCodes, OnePassFindsWhatSeparateSearchesFind) {
  const std::vector<std::string> pieces = {"C", "M", "G", "^", "@", "(", "@(", ")", "K", "I", "B", "O",
                                           "1", "2", "5", "8", "9", "0", "X", "c", "m", " "};
  std::mt19937 random(2718);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    int count = static_cast<int>(random() % 7);
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    expectCodesAsSearchedOneByOne<CIRCE_CODES>(text);
    expectCodesAsSearchedOneByOne<ADDITIVE_CODES>(text);
    expectCodesAsSearchedOneByOne<MOVER_CODES>(text);
    expectCodesAsSearchedOneByOne<REPLACING_GROUP_CODES>(text);
    expectCodesAsSearchedOneByOne<ADDED_GROUP_CODES>(text);
  }
}

TEST(ConditionTables, RowCounts) {
  ASSERT_EQ(TEXT_CONDITION_TABLE_SIZE, 95u);
  ASSERT_EQ(CODE_CHECK_TABLE_SIZE, 29u);
  std::size_t needsList = 0;
  for (std::size_t i = 0; i < TEXT_CONDITION_TABLE_SIZE; ++i)
    needsList += TEXT_CONDITION_TABLE[i].form == WordForm::needsList;
  EXPECT_EQ(needsList, 9u);
}

// The one pass against one plain search per name, for the names and for
// the rows they give.
void expectOnePassAgrees(const std::string& text) {
  NameSet plain = findConditionNamesOneByOne(text);
  ASSERT_EQ(findConditionNames(text), plain) << text;
  ASSERT_TRUE(findConditionRows(text) == rowsOf(plain)) << text;
}

std::vector<std::string> tableNames() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < TEXT_CONDITION_TABLE_SIZE; ++i) names.emplace_back(TEXT_CONDITION_TABLE[i].name);
  for (std::size_t i = 0; i < CODE_CHECK_TABLE_SIZE; ++i) names.emplace_back(CODE_CHECK_TABLE[i].name);
  return names;
}

TEST(ConditionNames, OnePassFindsWhatSeparateSearchesFind) {
  // Texts made of table names, pieces of them and filler, so that names
  // overlap, repeat and stand inside one another.
  std::vector<std::string> pieces = {" ", "X", "ANTI", "CIRCE", "SPIEGEL", "MARS ", "WHITE ", "BI", "KO"};
  for (const std::string& name : tableNames()) pieces.push_back(name);
  std::mt19937 random(12345);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    int count = static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i) {
      const std::string& piece = pieces[random() % pieces.size()];
      std::size_t from = random() % 3 == 0 ? random() % piece.size() : 0;
      text += piece.substr(from);
    }
    expectOnePassAgrees(text);
  }
}

// Each name followed by each name: side by side, overlapping wherever the
// first ends as the second begins, and each of these less its last byte,
// so that a name ends the text or just fails to.
TEST(ConditionNames, OnePassAgreesOnEveryPairOfNames) {
  const std::vector<std::string> names = tableNames();
  for (const std::string& first : names) {
    for (const std::string& second : names) {
      for (std::size_t overlap = 0; overlap < std::min(first.size(), second.size()); ++overlap) {
        if (first.compare(first.size() - overlap, overlap, second, 0, overlap) != 0) continue;
        std::string text = first + second.substr(overlap);
        expectOnePassAgrees(text);
        expectOnePassAgrees(text.substr(0, text.size() - 1));
      }
    }
  }
}

// Each name with one of its bytes changed, alone and before the name
// itself, so that the search fails at every byte of every name.
TEST(ConditionNames, OnePassAgreesOnNamesWithOneByteChanged) {
  for (const std::string& name : tableNames()) {
    for (std::size_t at = 0; at < name.size(); ++at) {
      for (char changed : {'X', ' ', static_cast<char>(name[at] + 1)}) {
        if (changed == name[at]) continue;
        std::string text = name;
        text[at] = changed;
        expectOnePassAgrees(text);
        expectOnePassAgrees(text + name);
        expectOnePassAgrees("A" + text.substr(0, text.size() - 1));
      }
    }
  }
}

// The pass takes the places two at a time, so each name is put after no
// filler to three bytes of it, starting at even and odd places, ending the
// text or followed by a byte, and shortened by its last byte.
TEST(ConditionNames, OnePassAgreesWhereverANameStarts) {
  for (const std::string& name : tableNames()) {
    for (std::size_t before = 0; before < 4; ++before) {
      for (const char* filler : {"X", " ", "A"}) {
        std::string text = std::string(before, filler[0]) + name;
        expectOnePassAgrees(text);
        expectOnePassAgrees(text + filler);
        expectOnePassAgrees(text.substr(0, text.size() - 1));
      }
    }
  }
}

// Names inside longer names, overlapping ones, and names cut at the end.
TEST(ConditionNames, NamesInsideAndAcrossOtherNames) {
  struct Row { const char* text; std::vector<std::string_view> found; };
  const Row rows[] = {
      {"ANTICIRCE", {"ANTICIRCE"}},
      {"ANTICIRCECLONE", {"ANTICIRCE", "CIRCECLONE"}},
      {"SPIEGELCIRCECLONE", {"SPIEGELCIRCECLONE"}},
      {"MARS CIRCE", {"MARS CIRCE"}},
      {"MARSCIRCE", {"MARSCIRCE"}},
      {"MARSSPIEGELCIRCE", {"MARSSPIEGELCIRCE"}},
      {"WHITE MAXIMUMMER MAXIMUMMER", {"WHITE MAXIMUMMER", "MAXIMUMMER"}},
      {"ANDERNACHSCHAC", {"ANDERNACH"}},
      {"ANTIANDERNACHSCHACH ANDERNACH", {"ANTIANDERNACHSCHACH", "ANDERNACH"}},
      {"CIRC", {}},
      {"PWC", {"PWC"}},
      {"PW", {}},
  };
  const std::vector<std::string> names = tableNames();
  for (const Row& row : rows) {
    NameSet wanted;
    for (std::string_view name : row.found) {
      ASSERT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
      wanted |= findConditionNamesOneByOne(name);
    }
    EXPECT_EQ(findConditionNames(row.text), wanted) << row.text;
    EXPECT_TRUE(findConditionRows(row.text) == rowsOf(wanted)) << row.text;
  }
}

}  // namespace
}  // namespace zelmo
