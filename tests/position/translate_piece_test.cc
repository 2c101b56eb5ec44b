#include "position/translate_piece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "position/piece_names.h"
#include "test_support.h"
#include "text/bytes.h"

namespace zelmo {
namespace {

struct Translated {
  std::string code;
  std::string file;
  std::string console;
};

// Translates, with the reports written on a run of their own.
Translated translate(char letter, std::string_view square, std::string_view text, int columns = 8,
                     int rows = 8) {
  ProblemRecord record;
  record.problemText = text;
  record.boardColumns = columns;
  record.boardRows = rows;
  testing::StepRun plain;
  plain.run.problemNumber = 7;
  HeldDiagnostics held;
  std::string code(translatePiece(letter, square, record, held));
  held.raiseAll(plain.run);
  return {code, plain.fileText(), plain.consoleText()};
}

const std::string FIELD_MISSING = "field";
const std::string NAME_MISSING = "name";
const std::string CODE_MISSING = "code";

TEST(TranslatePiece, WorkedExamples) {
  struct Row { char letter; const char* square; const char* text; const char* code; const char* remarks; };
  const Row rows[] = {
      {'V', "A1", " KAMEL VA1", "T", ""},
      {'K', "E1", " ZEBRA KE1", "K", ""},
      {'C', "A1", "", "G", ""},
      {'T', "A1", "", "N", ""},
      {'X', "B2", " KAMEL XA1 XB2", "CA", ""},
      {'X', "C3", " KAMEL XA1 XB2 XC3", "CA", ""},
      {'Y', "A1", " AMAZONE/AMAZONKA A1", "AM", "Bemerkung !!!varovani - neuveden kod znaku Y\r\n"},
      {'Z', "C3", " ST\xD8" "ELCOV\xDD CVR\xC8" "EK ZC3", "LH", ""},
      {'Z', "C3", " st\xF8" "elcov\xFD cvr\xE8" "ek ZC3", "LH", ""},
      {'Q', "D4", " (1_5)SPRINGER QD4", "15", ""},
      {'X', "A1", " EXO_KAMEL XA1", "CA", ""},
      {'X', "A1", " KAMELXA1", "DU", "Bemerkung !!!error - without piece name in text Xa1\r\n"},
      {'B', "H8", " DUMMY ZA1", "DU", ""},
      {'Q', "H8", " DUMMY ZA1", "DU", "Bemerkung !!!error - field not in text Qh8\r\n"},
      {'X', "H8", " KAMEL XA1", "DU", "Bemerkung !!!error - field not in text Xh8\r\n"},
      {'X', "A1", "K XA1", "DU", "Bemerkung !!!error - without piece name in text Xa1\r\n"},
      {'X', "", " KAMEL XA1", "DU", "Bemerkung !!!error - without piece name in text X\r\n"},
      {'X', "A1", " \x8EIRAFA XA1", "GI", ""},
      {'X', "A1", " \x9Eirafa XA1", "GI", ""},
      {'X', "A1", " ST\xD8" "ELCOV\xFD CVR\xC8" "EK XA1", "DU",
       "Bemerkung !!!error - unknown for POPEYE Xa1 / ST\xD8" "ELCOV\xFD CVR\xC8" "EK\r\n"},
      {'X', "A1", " GRASHUEPFER-2 XA1", "G2", ""},
      {'X', "A1", " RANDSCHWEIN XA1", "RD", ""},
      {'X', "A1", " WURZEL-50 XA1", "WF", ""},
      // the names that the collection cannot take whole
      {'X', "A1", " REFLEKTIERENDER LAEUFER XA1", "RL", ""},
      {'X', "A1", " REFLEKTIERENDER SPRINGER XA1", "RS", ""},
      {'X', "A1", " LAEUFER/TURM-JAEGER XA1", "LJ", ""},
      {'X', "A1", " TURM/LAEUFER-JAEGER XA1", "TJ", ""},
      {'X', "A1", "REFLEKTIERENDER LAEUFER XA1", "RL", ""},  // at the text's start
      {'X', "A1", "KAMEL XA1", "CA", ""},
      {'X', "A1", " ZWEI LAEUFER XA1", "DU", "Bemerkung !!!error - unknown for POPEYE Xa1 / LAEUFER\r\n"},
  };
  for (const Row& row : rows) {
    Translated t = translate(row.letter, row.square, row.text);
    EXPECT_EQ(t.code, row.code) << row.text;
    EXPECT_TRUE(testing::sameBytes(row.remarks, t.file)) << row.text;
  }
}

TEST(TranslatePiece, DiagnosticsGoToTheConsoleFirst) {
  Translated foo = translate('Y', "A1", " FOO A1");
  EXPECT_EQ(foo.code, "DU");
  EXPECT_EQ(foo.console,
            "Pozice c. 7  - neuveden kod znaku Y\n"
            "Pozice c. 7  - POPEYE neznaji tento exokamen Ya1 / FOO\n");
  EXPECT_EQ(foo.file,
            "Bemerkung !!!varovani - neuveden kod znaku Y\r\n"
            "Bemerkung !!!error - unknown for POPEYE Ya1 / FOO\r\n");
  EXPECT_EQ(translate('X', "C3", " KAMEL XA1").console,
            "Pozice c. 7  - pole exokamene neni uvedeno v textu Xc3\n");
  EXPECT_EQ(translate('X', "A1", " KAMELXA1").console,
            "Pozice c. 7  - neuveden text pro nazev exokamene Xa1\n");
}

TEST(TranslatePiece, ALoneOtherSymbolBeforeTheSquareIsAConflict) {
  Translated conflict = translate('Y', "A1", " KAMEL XA1");
  EXPECT_EQ(conflict.code, "CA");
  EXPECT_EQ(conflict.file,
            "Bemerkung !!!varovani - piece symbol conflict YA1/X\r\n"
            "Bemerkung !!!varovani - neuveden kod znaku Y\r\n");
  EXPECT_EQ(conflict.console,
            "Pozice c. 7  - kolize ve znaceni kamene YA1/X\n"
            "Pozice c. 7  - neuveden kod znaku Y\n");
  // Part of a word, the piece's own letter, or a square of one byte is no conflict.
  EXPECT_EQ(translate('Y', "A1", " KAMEL BXA1").file.find("conflict"), std::string::npos);
  EXPECT_EQ(translate('X', "A1", " KAMEL XA1").file, "");
  EXPECT_EQ(translate('X', "A", " KAMEL XA1").file, "Bemerkung !!!error - without piece name in text Xa\r\n");
}

TEST(TranslatePiece, SquaresDependOnTheBoardSize) {
  EXPECT_EQ(translate('X', "A1", " KAMEL G1 XA1", 8, 8).code, "CA");
  Translated small = translate('X', "A1", " KAMEL G1 XA1", 6, 8);
  EXPECT_EQ(small.code, "DU");
  EXPECT_EQ(small.file, "Bemerkung !!!error - unknown for POPEYE Xa1 / G1\r\n");

  ProblemRecord board;
  board.boardColumns = 6;
  board.boardRows = 5;
  EXPECT_TRUE(isBoardSquare("F5", board));
  EXPECT_TRUE(isBoardSquare("a1", board));
  EXPECT_FALSE(isBoardSquare("G1", board));
  EXPECT_FALSE(isBoardSquare("A6", board));
  EXPECT_FALSE(isBoardSquare("A0", board));
  EXPECT_FALSE(isBoardSquare("A", board));
  board.boardRows = 10;
  EXPECT_TRUE(isBoardSquare("A:", board));
}

TEST(PieceNames, TableRowsAndLookUp) {
  EXPECT_EQ(PIECE_NAME_TABLE_SIZE, 128u);
  std::size_t lowerCaseForms = 0;
  for (std::size_t i = 0; i < PIECE_NAME_TABLE_SIZE; ++i) lowerCaseForms += PIECE_NAME_TABLE[i].lowerCaseForm;
  EXPECT_EQ(lowerCaseForms, 8u);
  // The look-up matches a lower-case form without asking whether the name
  // is accented: that each form holds an accented byte is what lets it.
  for (std::size_t i = 0; i < PIECE_NAME_TABLE_SIZE; ++i) {
    if (!PIECE_NAME_TABLE[i].lowerCaseForm) continue;
    std::string_view name = PIECE_NAME_TABLE[i].name;
    EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        << name;
  }
  EXPECT_EQ(lookUpPieceName("V\xCC\x8EOV\xDD CVR\xC8" "EK"), "TH");
  EXPECT_EQ(lookUpPieceName("V\xEC\x9EOV\xFD CVR\xE8" "EK"), "TH");  // small accented letters
  EXPECT_EQ(lookUpPieceName("kamel"), "");  // plain rows match exactly
  EXPECT_EQ(lookUpPieceName(""), "");
}

// The look-up by length agrees with the scan of the table: every name as
// written, its case changed, cut short, one byte changed or added.
TEST(PieceNames, TheLookUpAgreesWithTheScan) {
  std::vector<std::string> names = {"", "X", std::string(40, 'A')};
  for (std::size_t i = 0; i < PIECE_NAME_TABLE_SIZE; ++i) {
    std::string name(PIECE_NAME_TABLE[i].name);
    names.push_back(name);
    names.push_back(upperAsciiCopy(name));
    names.push_back(lowerAsciiCopy(name));
    names.push_back(name.substr(0, name.size() - 1));
    names.push_back(name + "E");
    for (std::size_t at = 0; at < name.size(); ++at) {
      std::string changed = name;
      changed[at] = static_cast<char>(changed[at] ^ 0x20);
      names.push_back(changed);
    }
  }
  for (std::size_t i = 0; i < LONG_PIECE_NAME_TABLE_SIZE; ++i) names.emplace_back(LONG_PIECE_NAME_TABLE[i].name);
  for (const std::string& name : names) EXPECT_EQ(lookUpPieceName(name), lookUpPieceNameByScan(name)) << name;
}

}  // namespace
}  // namespace zelmo
