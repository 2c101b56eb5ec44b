#include "position/classify_piece.h"

#include <random>

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmo {
namespace {

struct Classified {
  ColourClass colourClass;
  bool royal;
  std::string file;
  std::string console;
};

Classified classify(std::string_view white, std::string_view black, std::string_view parameters,
                    std::string_view square, std::string_view text = " ") {
  testing::StepRun step;
  step.run.problemNumber = 3;
  ProblemRecord record;
  record.whiteLine = white;
  record.blackLine = black;
  record.parameters = parameters;
  record.problemText = text;
  PieceClass piece = classifyPiece(square, record, step.run);
  return {piece.colourClass, piece.royal, step.fileText(), step.consoleText()};
}

constexpr ColourClass W = ColourClass::white;
constexpr ColourClass B = ColourClass::black;
constexpr ColourClass N = ColourClass::neutral;

TEST(ClassifyPiece, Examples) {
  struct Row { const char* white; const char* black; const char* parameters; const char* square;
               ColourClass colourClass; bool royal; const char* console; };
  const Row rows[] = {
      {"KE1DD1", "KE8", "", "D1", W, false, ""},
      {"KE1DD1", "KE8", "", "E8", B, false, ""},
      {"KE1AD4", "KE8AD4", "U", "D4", N, false, ""},
      {"KE1AD4", "KE8AD4", "u", "D4", N, false, ""},
      {"KE1AD4", "KE8BD4", "U", "D4", B, false, " , chyba - dva kameny na poli D4 (bily a cerny)"},
      {"KE1AD4", "KE8AD4", "", "D4", B, false, " , chyba - dva kameny na poli D4 (bily a cerny)"},
      {"KE1AD4", "KE8AD4", "Xd4d4", "D4", B, false, ""},
      {"KE1AD4", "KE8AD4", "Xd4d5", "D4", B, false, " , chyba - dva kameny na poli D4 (bily a cerny)"},
      {"KE1AD4", "KE8AD4", "UXd4d4", "D4", N, false, ""},
      {"KE1AD4", "KE8BD4", "Xd4d4", "D4", B, false, " , chyba - dva kameny na poli D4 (bily a cerny)"},
      {"KE1", "KE8PD4PD4", "", "D4", B, false, " , chyba - dva kameny na poli D4 (2 cerne)"},
      {"KE1", "KE8-D4", "", "D4", W, false, " , chybny cerny kamen -"},
      {"KE1-D4", "KE8", "", "D4", W, false, " , chybny bily kamen -"},
      {"KE1AD4AD4", "KE8", "", "D4", W, false, " , chyba - dva bile kameny na poli D4"},
      // three pieces under "U"
      {"KE1AD4", "KE8AD4AD4", "U", "D4", N, false, ""},
      {"KE1AD4", "KE8AD4BD4", "U", "D4", B, false, " , chyba - dva kameny na poli D4 (neutralni a cerny)"},
      // pieces of one symbol make a neutral piece, not pieces of one class
      {"KE1AD4", "KE8BD4AD4", "U", "D4", B, false,
       " , chyba - dva kameny na poli D4 (bily a cerny)\nPozice c. 3  , chyba - dva kameny na poli D4 (2 cerne)"},
      // royal flags: a first group other than "K", of either line
      {"AD4", "KE8AD4", "U", "D4", N, true, ""},
      {"KE1AD4", "AD4KE8", "U", "D4", B, true, " , chyba - dva kameny na poli D4 (bily a cerny)"},
      {"KE1", "KE8", "", "E1", W, false, ""},
  };
  for (const Row& row : rows) {
    Classified c = classify(row.white, row.black, row.parameters, row.square, " ROYAL");
    EXPECT_EQ(c.colourClass, row.colourClass) << row.white << " " << row.black << " " << row.parameters;
    EXPECT_EQ(c.royal, row.royal) << row.white << " " << row.black;
    std::string console = *row.console ? "Pozice c. 3 " + std::string(row.console) + "\n" : "";
    EXPECT_EQ(c.console, console) << row.white << " " << row.black << " " << row.parameters;
    EXPECT_EQ(c.file, "");
  }
}

TEST(ClassifyPiece, RoyalPieceNeedsItsText) {
  Classified bare = classify("AE1DD1", "KE8", "", "E1", " AMAZONE");
  EXPECT_TRUE(bare.royal);
  EXPECT_EQ(bare.file, "Bemerkung !!!without text Koeniglich or Royal \r\n");
  EXPECT_EQ(bare.console, "Pozice c. 3  - neuveden text Koeniglich nebo Royal \n");
  EXPECT_EQ(classify("AE1DD1", "KE8", "", "E1", " AE1 KOENIGLICH").file, "");
  EXPECT_EQ(classify("AE1DD1", "KE8", "", "D1", " AMAZONE").file, "");
}

}  // namespace
}  // namespace zelmo

namespace zelmo {
namespace {

// The shortcut for a piece alone on its square, and the scan through the
// groups sorted by square, give what the full scan gives, reports included,
// on random piece lines (some ending in a short group).
TEST(ClassifyPiece, ShortcutsAgreeWithTheScan) {
  std::mt19937 random(7);
  const std::string letters = "KDVSJPCTAXYZ-7k";
  const std::string squares = "ABCDEFGH12345678";
  for (int round = 0; round < 2000; ++round) {
    ProblemRecord record;
    for (std::string* line : {&record.whiteLine, &record.blackLine}) {
      int groups = static_cast<int>(random() % 6);
      for (int g = 0; g < groups; ++g) {
        *line += letters[random() % letters.size()];
        *line += squares[random() % 8];
        *line += squares[8 + random() % 3];
      }
      if (!line->empty() && random() % 4 == 0) line->pop_back();
    }
    record.parameters = random() % 2 ? "U" : "";
    record.problemText = random() % 2 ? " ROYAL" : " ";
    SquareKeys keys;
    collectSquareKeys(record, keys);
    SquareGroups sorted(0);
    testing::StepRun scanAll, scanSorted, scanLone, shortcut;
    for (ColourClass lineColour : {ColourClass::white, ColourClass::black}) {
      const std::string& line = lineColour == ColourClass::white ? record.whiteLine : record.blackLine;
      for (std::size_t group = 1; group <= line.size(); group += 3) {
        std::string_view square = std::string_view(line).substr(group, 2);
        PieceClass full = classifyPiece(square, record, keys, scanAll.run);
        PieceClass fromSorted = classifyPiece(square, record, keys, sorted, scanSorted.run);
        ASSERT_EQ(full.colourClass, fromSorted.colourClass) << record.whiteLine << " / " << record.blackLine;
        ASSERT_EQ(full.royal, fromSorted.royal) << record.whiteLine << " / " << record.blackLine;
        if (!aloneOnSquare(square, keys)) continue;
        full = classifyPiece(square, record, keys, scanLone.run);
        PieceClass lone = classifyLonePiece(line[group - 1], group == 1, lineColour, record, shortcut.run);
        ASSERT_EQ(full.colourClass, lone.colourClass) << record.whiteLine << " / " << record.blackLine;
        ASSERT_EQ(full.royal, lone.royal) << record.whiteLine << " / " << record.blackLine;
      }
    }
    ASSERT_EQ(scanLone.fileText(), shortcut.fileText()) << record.whiteLine << " / " << record.blackLine;
    ASSERT_EQ(scanLone.consoleText(), shortcut.consoleText()) << record.whiteLine << " / " << record.blackLine;
    ASSERT_EQ(scanAll.fileText(), scanSorted.fileText()) << record.whiteLine << " / " << record.blackLine;
    ASSERT_EQ(scanAll.consoleText(), scanSorted.consoleText()) << record.whiteLine << " / " << record.blackLine;
  }
}

// The marks tell whether any square is shared: a square two groups use,
// in one line or across both, or a lower-case one, which the scan keeps
// apart from its capital form, sends the lines to the counts; a square off
// the 8 by 8 board and a short last group are no square any classed group
// can share.
TEST(TakeSquares, FindsEverySharedSquare) {
  struct Row { const char* white; std::size_t whiteFrom; const char* black; bool apart; };
  const Row rows[] = {
      {"KE1DD1", 1, "KE8PE7", true},
      {"", 1, "", true},
      {"KE1DD1", 1, "KE8PD1", false},   // across the lines
      {"KE1DE1", 1, "KE8", false},      // within one line
      {"KA1", 1, "KH8PA1", false},      // the board's corners
      {"KH8", 1, "PH8", false},
      {"KE1", 1, "Ke8", false},         // lower-case, even alone
      {"KE1Da1", 1, "KE8", false},
      {"KE1DI1", 1, "KE8PI1", true},    // off the board, shared or not
      {"KE9DE0", 1, "KE9P@1", true},
      {"KE1DE", 1, "KE8", true},        // a short last group
      {"KE1DE", 1, "KE8SE", true},
      {"DE1KE1", 4, "KE8", true},       // the marks from the group given
      {"DE1KE1", 1, "KE8", false},
  };
  for (const Row& row : rows) {
    std::uint64_t taken = 0;
    bool apart = takeSquares(row.white, row.whiteFrom, taken) && takeSquares(row.black, 1, taken);
    EXPECT_EQ(apart, row.apart) << row.white << " / " << row.black;
  }
  // The marks given are kept: a square marked before counts as shared.
  std::uint64_t taken = squareBit(4, 0);
  EXPECT_FALSE(takeSquares("KE1", 1, taken));
  taken = squareBit(4, 0);
  EXPECT_TRUE(takeSquares("KE2", 1, taken));
  EXPECT_EQ(taken, squareBit(4, 0) | squareBit(4, 1));
}

}  // namespace
}  // namespace zelmo
