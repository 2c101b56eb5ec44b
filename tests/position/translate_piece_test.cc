#include "position/translate_piece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// Translates through the plain search and, expecting the same, through the
// index (used whatever the text's length) and the one walk.
Translated translate(char letter, std::string_view square, std::string_view text, int columns = 8,
                     int rows = 8) {
  ProblemRecord record;
  record.problemText = text;
  record.boardColumns = columns;
  record.boardRows = rows;
  testing::StepRun plain;
  plain.run.problemNumber = 7;
  Translated result{std::string(translatePiece(letter, square, record, plain.run)), plain.fileText(),
                    plain.consoleText()};
  testing::StepRun indexed;
  indexed.run.problemNumber = 7;
  SquareIndex index(0);
  EXPECT_EQ(translatePiece(letter, square, record, index, indexed.run), result.code) << text;
  EXPECT_EQ(indexed.fileText(), result.file) << text;
  EXPECT_EQ(indexed.consoleText(), result.console) << text;
  testing::StepRun walked;
  walked.run.problemNumber = 7;
  EXPECT_EQ(translatePieceByOneWalk(letter, square, record, walked.run), result.code) << text;
  EXPECT_EQ(walked.fileText(), result.file) << text;
  EXPECT_EQ(walked.consoleText(), result.console) << text;
  return result;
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

// The index must give every piece the plain path's code and reports, on
// texts made of the bytes that the search and the walk treat apart, on
// boards of every size (including those where it must step aside).
TEST(TranslatePiece, TheIndexAgreesWithThePlainSearch) {
  const char* const fragments[] = {" ", " ", " ", "_", "/", ",", ")", "(1_5)", "\xDD", "\xFD", "KAMEL",
                                   "ZEBRA", "st\xF8" "elcov\xFD cvr\xE8" "ek", "REFLEKTIERENDER LAEUFER",
                                   "LAEUFER/TURM-JAEGER", "DUMMY", "X", "Y", "B", "K", "A1", "J9", "E:", "c3",
                                   "h8", "B2", "1", "Q"};
  const char letters[] = "XYBQ1AK";
  const int boardSizes[] = {8, 8, 8, 1, 6, 10, 0, 17, 30};  // 17 rows reach 'A'
  std::mt19937 random(2026);
  auto pick = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
  int indexedRounds = 0;
  for (int round = 0; round < 3000; ++round) {
    ProblemRecord record;
    record.boardColumns = boardSizes[pick(std::size(boardSizes))];
    record.boardRows = boardSizes[pick(std::size(boardSizes))];
    for (std::size_t n = pick(40); n > 0; --n) record.problemText += fragments[pick(std::size(fragments))];
    const std::string& text = record.problemText;
    SquareIndex index(0);
    indexedRounds += index.usable(record);
    testing::StepRun plain;
    testing::StepRun indexed;
    for (int piece = 0; piece < 8; ++piece) {
      char letter = letters[pick(sizeof letters - 1)];
      // Mostly squares taken from the text, some that it lacks.
      std::string square = text.empty() || pick(5) == 0 ? std::string(pick(3), "H7"[pick(2)])
                                                        : text.substr(pick(text.size()), 1 + pick(2));
      std::string_view expected = translatePiece(letter, square, record, plain.run);
      EXPECT_EQ(translatePiece(letter, square, record, index, indexed.run), expected)
          << testing::escaped(text) << " / " << letter << square;
    }
    EXPECT_TRUE(testing::sameBytes(plain.fileText(), indexed.fileText())) << testing::escaped(text);
    EXPECT_TRUE(testing::sameBytes(plain.consoleText(), indexed.consoleText())) << testing::escaped(text);
  }
  EXPECT_GT(indexedRounds, 1500);  // the index itself, not its fallback, was compared
}

// The one walk must give every piece the plain path's code and reports, on
// texts made of the table's names (as written, lower-cased, cut into other
// words), squares, the bytes the walk treats apart, at the text's start and
// end, on boards of every size.
TEST(TranslatePiece, TheOneWalkAgreesWithThePlainSearch) {
  std::vector<std::string> fragments = {" ", " ", " ", " ", "_", "/", ",", ")", "\xDD", "\xFD", "(1_5)", "DUMMY",
                                        "X", "Y", "B", "A1", "XA1", "YC3", "J9", "E:", "c3", "h8", "B2", "1",
                                        "XE", "EXO", "Q"};
  for (std::size_t i = 0; i < PIECE_NAME_TABLE_SIZE; ++i) fragments.emplace_back(PIECE_NAME_TABLE[i].name);
  for (std::size_t i = 0; i < LONG_PIECE_NAME_TABLE_SIZE; ++i) fragments.emplace_back(LONG_PIECE_NAME_TABLE[i].name);
  const char letters[] = "XYBQ1AK";
  const int boardSizes[] = {8, 8, 8, 1, 6, 10, 0, 17, 30, -3, 300};
  std::mt19937 random(2027);
  auto pick = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
  auto fragment = [&] {
    std::string piece = fragments[pick(fragments.size())];
    switch (pick(6)) {
      case 0: return lowerAsciiCopy(piece);
      case 1: return piece.substr(pick(piece.size() + 1));  // the end of a word
      case 2: return piece.substr(0, pick(piece.size() + 1));  // its start
      default: return piece;
    }
  };
  for (int round = 0; round < 4000; ++round) {
    ProblemRecord record;
    record.boardColumns = boardSizes[pick(std::size(boardSizes))];
    record.boardRows = boardSizes[pick(std::size(boardSizes))];
    for (std::size_t n = pick(12); n > 0; --n) record.problemText += fragment();
    const std::string& text = record.problemText;
    testing::StepRun plain;
    testing::StepRun walked;
    for (int piece = 0; piece < 6; ++piece) {
      char letter = letters[pick(sizeof letters - 1)];
      // Mostly squares taken from the text, some that it lacks.
      std::string square = text.empty() || pick(5) == 0 ? std::string(pick(3), "H7"[pick(2)])
                                                        : text.substr(pick(text.size()), 1 + pick(2));
      std::string_view expected = translatePiece(letter, square, record, plain.run);
      EXPECT_EQ(translatePieceByOneWalk(letter, square, record, walked.run), expected)
          << testing::escaped(text) << " / " << letter << square;
    }
    EXPECT_TRUE(testing::sameBytes(plain.fileText(), walked.fileText())) << testing::escaped(text);
    EXPECT_TRUE(testing::sameBytes(plain.consoleText(), walked.consoleText())) << testing::escaped(text);
  }
}

// The shortcut's table of codes by byte holds the fixed letters' codes and
// nothing for every other byte.
TEST(TranslatePiece, TheFixedCodesTableAgreesWithTheLetters) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string_view code = fixedPieceCode(static_cast<char>(byte));
    std::string fromTable;
    if (char c = FIXED_PIECE_CODES[static_cast<std::size_t>(byte)]; c != '\0') fromTable = c;
    EXPECT_EQ(fromTable, code) << byte;
  }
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
