#include "position/classify_piece.h"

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
  HeldDiagnostics held;
  PieceClass piece = classifyPiece(square, record, held);
  held.raiseAll(step.run);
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
