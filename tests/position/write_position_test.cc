#include "position/write_position.h"

#include <random>

#include <gtest/gtest.h>

#include "test_support.h"
#include "text/bytes.h"

namespace zelmo {
namespace {

struct Position {
  std::string file;
  bool noWhiteKing;
  bool noBlackKing;
};

Position position(std::string_view white, std::string_view black, std::string_view parameters = "",
                  std::string_view text = " ", int columns = 8, int rows = 8) {
  testing::StepRun step;
  Problem problem;
  problem.record.whiteLine = white;
  problem.record.blackLine = black;
  problem.record.parameters = parameters;
  problem.record.problemText = text;
  problem.record.boardColumns = columns;
  problem.record.boardRows = rows;
  PositionWork work;
  writePosition(problem, work, step.run);
  step.consoleText();
  return {step.fileText(), problem.noWhiteKing, problem.noBlackKing};
}

TEST(WritePosition, Examples) {
  struct Row { const char* white; const char* black; const char* parameters; const char* text;
               const char* lines; bool noWhiteKing; bool noBlackKing; };
  const Row rows[] = {
      {"KE1DD1JB1", "KE8PE7", "", " ", "Steine Weiss Ke1 Dd1 Sb1\r\nSteine Schwarz Ke8 Be7\r\n", false, false},
      {"AE1DD1", "KE8", "", " AMAZONE AE1 KOENIGLICH",
       "Steine Weiss Koeniglich AMe1\r\nWeiss Dd1\r\nSteine Schwarz Ke8\r\n", false, false},
      {"AE1", "KE8", "", " AMAZONE AE1 KOENIGLICH", "Steine Weiss Koeniglich AMe1\r\nSteine Schwarz Ke8\r\n",
       false, false},
      {"KE1VD4", "KE8VD4", "U", " ", "Steine Weiss Ke1\r\nSteine Schwarz Ke8\r\nSteine Neutral Td4\r\n", false, false},
      {"KE8DD1", "KE8PE7", "Xe8e8", " ", "Steine Weiss Dd1\r\nSteine Schwarz Ke8 Be7\r\n", true, false},
      // an empty line has no king: the side is solved without one
      {"", "", "", " ", "", true, true},
      {"KE1", "", "", " ", "Steine Weiss Ke1\r\n", false, true},
      {"", "KE8", "", " ", "Steine Schwarz Ke8\r\n", true, false},
      // a first black group with a bad letter, alone on its square
      {"KE1", "-E8KA8", "", " ", "Steine Weiss Ke1\r\nBemerkung !!!error - field not in text -e8\r\nSteine Schwarz Ka8\r\n",
       false, true},
      // an unresolved fairy piece is still written, as a dummy
      {"KE1XA1", "KE8", "", " ", "Bemerkung !!!error - field not in text Xa1\r\nSteine Weiss Ke1 DUa1\r\nSteine Schwarz Ke8\r\n",
       false, false},
      // royal neutral piece in the middle of the neutral line
      {"KE1AD4SD5", "KE8AD4SD5", "U", " ROYAL AMAZONE AD4", "Steine Weiss Ke1\r\nSteine Schwarz Ke8\r\nSteine Neutral AMd4 Ld5\r\n",
       false, false},
      {"AD4KE1", "AD4KE8", "U", " ROYAL AMAZONE AD4",
       "Steine Weiss Ke1\r\nSteine Schwarz Ke8\r\nSteine Neutral Koeniglich AMd4\r\n", false, false},
      // a later group on the royal first group's square is royal too, and
      // starts a physical line of its own
      {"VD4DD1VD4", "KE8", "", " ROYAL", "Steine Weiss Koeniglich Td4\r\nWeiss Dd1\r\nWeiss Koeniglich Td4\r\nSteine Schwarz Ke8\r\n",
       false, false},
      {"KE1", "AD4KE8SE7", "", " ROYAL AMAZONE AD4",
       "Steine Weiss Ke1\r\nSteine Schwarz Koeniglich AMd4\r\nSchwarz Ke8 Le7\r\n", false, false},
  };
  for (const Row& row : rows) {
    Position p = position(row.white, row.black, row.parameters, row.text);
    EXPECT_TRUE(testing::sameBytes(row.lines, p.file)) << row.white << " / " << row.black;
    EXPECT_EQ(p.noWhiteKing, row.noWhiteKing) << row.white << " / " << row.black;
    EXPECT_EQ(p.noBlackKing, row.noBlackKing) << row.white << " / " << row.black;
  }
}

// The solver's board is 8 by 8 and a piece off it is dropped: a group whose
// square is not on both boards is reported and written in no line, and a
// first group dropped counts as a missing king.
TEST(WritePosition, PiecesOnlyOnTheBoard) {
  struct Row { const char* white; const char* black; int columns; int rows; const char* lines;
               const char* console; bool noWhiteKing; bool noBlackKing; };
  const Row rows[] = {
      {"KE1S", "KE8", 8, 8,
       "Bemerkung !!!error - square not on the board S\r\nSteine Weiss Ke1\r\nSteine Schwarz Ke8\r\n",
       "Pozice c. 1  - pole mimo sachovnici S\n", false, false},
      {"KE1DI4", "KE8PE9", 10, 10,
       "Bemerkung !!!error - square not on the board DI4\r\nSteine Weiss Ke1\r\n"
       "Bemerkung !!!error - square not on the board PE9\r\nSteine Schwarz Ke8\r\n",
       "Pozice c. 1  - pole mimo sachovnici DI4\nPozice c. 1  - pole mimo sachovnici PE9\n", false, false},
      // inside the solver's board but outside the record's
      {"KG1DD1", "KA7", 6, 6,
       "Bemerkung !!!error - square not on the board KG1\r\nSteine Weiss Dd1\r\n"
       "Bemerkung !!!error - square not on the board KA7\r\nbed Loch a7a8b7b8c7c8d7d8e7e8f7f8g1g2g3g4g5g6g7g8h1h2h3h4h5h6h7h8\r\n",
       "Pozice c. 1  - pole mimo sachovnici KG1\nPozice c. 1  - pole mimo sachovnici KA7\n", true, true},
      {"KE0", "K\tE", 8, 8,
       "Bemerkung !!!error - square not on the board KE0\r\nBemerkung !!!error - square not on the board K\tE\r\n",
       "Pozice c. 1  - pole mimo sachovnici KE0\nPozice c. 1  - pole mimo sachovnici K\tE\n", true, true},
  };
  for (const Row& row : rows) {
    testing::StepRun step;
    Problem problem;
    problem.record.whiteLine = row.white;
    problem.record.blackLine = row.black;
    problem.record.problemText = " ";
    problem.record.boardColumns = row.columns;
    problem.record.boardRows = row.rows;
    PositionWork work;
    writePosition(problem, work, step.run);
    EXPECT_TRUE(testing::sameBytes(row.lines, step.fileText())) << row.white << " / " << row.black;
    EXPECT_EQ(step.consoleText(), row.console) << row.white << " / " << row.black;
    EXPECT_EQ(problem.noWhiteKing, row.noWhiteKing) << row.white;
    EXPECT_EQ(problem.noBlackKing, row.noBlackKing) << row.black;
  }
}

// A translation and a classing are made once a problem for each letter and
// square and their reports raised again at every later group: the same
// letter and square again (with a report of the translation and of the
// square), another letter on the same square (another report), and the
// next problem on the same storage, whose text names the pieces otherwise.
TEST(WritePosition, KeptTranslationsRaiseTheirReportsAgain) {
  const std::string twoOnA1 = " , chyba - dva bile kameny na poli A1\n";
  const std::string whiteAndBlackOnB2 = " , chyba - dva kameny na poli B2 (bily a cerny)\n";
  const std::string notInText = "Bemerkung !!!error - field not in text Xb2\r\n";
  struct Row { const char* text; std::string file; std::string console; };
  const Row rows[] = {
      {" KAMEL XA1",
       "Bemerkung !!!varovani - piece symbol conflict YA1/X\r\n"
       "Bemerkung !!!varovani - neuveden kod znaku Y\r\n" + notInText +
           "Steine Weiss Ke1 CAa1 CAa1 CAa1\r\n" + notInText + "Steine Schwarz Ke8 DUb2\r\n",
       "1 " + twoOnA1 + "1 " + twoOnA1 + "1  - kolize ve znaceni kamene YA1/X\n1  - neuveden kod znaku Y\n" +
           "1 " + twoOnA1 + "1 " + twoOnA1 + "1 " + twoOnA1 + "1 " + twoOnA1 +
           "1  - pole exokamene neni uvedeno v textu Xb2\n1 " + whiteAndBlackOnB2 +
           "1  - pole exokamene neni uvedeno v textu Xb2\n1 " + whiteAndBlackOnB2},
      // the next problem, on the same storage: nothing of the one before is kept
      {" ZEBRA A1 XB2",
       "Bemerkung !!!varovani - neuveden kod znaku X\r\nBemerkung !!!varovani - neuveden kod znaku Y\r\n"
       "Bemerkung !!!varovani - neuveden kod znaku X\r\nSteine Weiss Ke1 Za1 Za1 Za1\r\nSteine Schwarz Ke8 Zb2\r\n",
       "2  - neuveden kod znaku X\n2 " + twoOnA1 + "2 " + twoOnA1 + "2  - neuveden kod znaku Y\n2 " + twoOnA1 +
           "2 " + twoOnA1 + "2  - neuveden kod znaku X\n2 " + twoOnA1 + "2 " + twoOnA1 + "2 " + whiteAndBlackOnB2 +
           "2 " + whiteAndBlackOnB2},
  };
  PositionWork work;
  long problemNumber = 0;
  for (const Row& row : rows) {
    testing::StepRun step;
    step.run.problemNumber = ++problemNumber;
    Problem problem;
    problem.record.whiteLine = "KE1XA1YA1XA1XB2";
    problem.record.blackLine = "KE8XB2";
    problem.record.problemText = row.text;
    problem.record.boardColumns = 8;
    problem.record.boardRows = 8;
    writePosition(problem, work, step.run);
    EXPECT_TRUE(testing::sameBytes(row.file, step.fileText())) << row.text;
    std::string console;
    for (std::size_t at = 0; at < row.console.size();) {
      std::size_t end = row.console.find('\n', at) + 1;
      console += "Pozice c. " + row.console.substr(at, end - at);
      at = end;
    }
    EXPECT_EQ(step.consoleText(), console) << row.text;
  }
}

// Writes one problem's position with the shortcuts, on `kept` storage, and
// without, on storage of its own, and compares the lines, the reports and
// the king flags.
::testing::AssertionResult shortcutsAgree(const std::string (&lines)[2], const std::string& parameters,
                                          const char* text, int boardColumns, int boardRows, PositionWork& kept) {
  std::string results[2];
  for (bool shortcuts : {true, false}) {
    testing::StepRun step;
    Problem problem;
    problem.record.whiteLine = lines[0];
    problem.record.blackLine = lines[1];
    problem.record.parameters = parameters;
    problem.record.problemText = text;
    problem.record.boardColumns = boardColumns;
    problem.record.boardRows = boardRows;
    PositionWork fresh;
    writePosition(problem, shortcuts ? kept : fresh, step.run, shortcuts);
    results[shortcuts] = step.fileText() + "|" + step.consoleText() + "|" +
                         std::to_string(problem.noWhiteKing) + std::to_string(problem.noBlackKing);
  }
  if (results[true] == results[false]) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(lines[0]) << " / "
                                       << ::testing::PrintToString(lines[1]) << " on " << boardColumns << "x"
                                       << boardRows << ": with the shortcuts " << ::testing::PrintToString(results[true])
                                       << ", without " << ::testing::PrintToString(results[false]);
}

// The shortcut for fixed pieces alone on their squares, with its own board
// test, writes what the general steps write, reports included, on random
// positions and boards.
TEST(WritePosition, TheShortcutAgreesWithTheGeneralSteps) {
  std::mt19937 random(11);
  const std::string letters = "KDVSJPCTKKXA-";
  const std::string columns = "ABCDEFGHI@";
  const std::string rows = "1234567890";
  const int boardSizes[] = {8, 8, 8, 10, 7, 3, 1, 0};
  for (int position = 0; position < 3000; ++position) {
    int boardColumns = boardSizes[random() % 8];
    int boardRows = boardSizes[random() % 8];
    std::string lines[2];
    for (std::string& line : lines) {
      int groups = static_cast<int>(random() % 8);
      for (int g = 0; g < groups; ++g) {
        line += letters[random() % letters.size()];
        line += columns[random() % (random() % 4 == 0 ? columns.size() : 3)];
        line += rows[random() % (random() % 4 == 0 ? rows.size() : 3)];
      }
      if (!line.empty() && random() % 6 == 0) line.pop_back();
    }
    std::string parameters = random() % 2 ? "U" : "";
    PositionWork work;
    ASSERT_TRUE(shortcutsAgree(lines, parameters, " KAMEL XA1 XB2 AMAZONE AA2 KOENIGLICH", boardColumns, boardRows,
                               work));
  }
}

// The shortcuts, with the working storage kept from problem to problem as
// the driver keeps it, write what the general steps write with storage of
// their own: problems with and without shared squares follow each other, so
// counts left from an earlier problem would show. The squares take every
// kind of byte: lower-case columns (a square apart from its upper-case
// form), squares off both boards, odd bytes, short last groups.
TEST(WritePosition, TheShortcutsAgreeOverASeriesOfProblems) {
  std::mt19937 random(23);
  const std::string letters = "KDVSJPCTKKKXAB-d\x80";
  const std::string oddColumns = "hI@Z\0\xC1";
  const std::string oddRows = "90\xFF\0";
  const int boardSizes[] = {8, 8, 8, 8, 10, 7, 3, 0};
  PositionWork kept;
  for (int position = 0; position < 4000; ++position) {
    int boardColumns = boardSizes[random() % 8];
    int boardRows = boardSizes[random() % 8];
    // Often many groups on few squares, often a full board of distinct ones.
    bool crowded = random() % 2 == 0;
    int lowerCase = static_cast<int>(random() % 3);  // none, some or many lower-case columns
    std::string lines[2];
    for (std::string& line : lines) {
      int groups = static_cast<int>(random() % (crowded ? 8 : 33));
      for (int g = 0; g < groups; ++g) {
        char column = static_cast<char>('A' + random() % (crowded ? 3 : 8));
        char row = static_cast<char>('1' + random() % (crowded ? 3 : 8));
        if (static_cast<int>(random() % 4) < lowerCase) column = lowerAscii(column);
        if (random() % 12 == 0) column = oddColumns[random() % oddColumns.size()];
        if (random() % 12 == 0) row = oddRows[random() % oddRows.size()];
        line += letters[random() % letters.size()];
        line += column;
        line += row;
      }
      if (!line.empty() && random() % 6 == 0) line.pop_back();
      if (!line.empty() && random() % 12 == 0) line.pop_back();
    }
    std::string parameters = random() % 2 ? "U" : "";
    ASSERT_TRUE(shortcutsAgree(lines, parameters, " KAMEL XA1 XB2 Xa3 AMAZONE AA2 BC3 KOENIGLICH", boardColumns,
                               boardRows, kept));
  }
}

TEST(WritePosition, HolesOfSmallBoards) {
  struct Row { int columns; int rows; const char* holes; };
  const Row rows[] = {
      {8, 8, ""},
      {6, 6, "bed Loch a7a8b7b8c7c8d7d8e7e8f7f8g1g2g3g4g5g6g7g8h1h2h3h4h5h6h7h8\r\n"},
      {8, 7, "bed Loch a8b8c8d8e8f8g8h8\r\n"},
      {10, 7, "bed Loch a8b8c8d8e8f8g8h8\r\n"},
      {8, 10, ""},
      {10, 10, ""},
      {7, 8, "bed Loch h1h2h3h4h5h6h7h8\r\n"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(position("", "", "", " ", row.columns, row.rows).file, row.holes) << row.columns << "x" << row.rows;
}

}  // namespace
}  // namespace zelmo
