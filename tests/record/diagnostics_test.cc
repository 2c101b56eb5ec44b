#include "record/diagnostics.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"
#include "text/bytes.h"

namespace zelmo {
namespace {

// The remark as the solver must get it: one line up to its limit, else
// wrapped as free text.
std::string remarkLines(const std::string& text) {
  if (text.size() <= SOLVER_TEXT_LIMIT) return "Bemerkung " + text + "\r\n";
  std::string lines;
  for (std::size_t at = 0; at < text.size(); at += REMARK_WIDTH)
    lines += (at == 0 ? "Bemerkung " : "Bemerkung \\ ") + text.substr(at, REMARK_WIDTH) + "\r\n";
  return lines;
}

// A diagnostic with a detail is written whole: in the file (wrapped past
// the solver's limit), on the console after the problem's number of any
// width, and to the listener with the texts as written.
TEST(Diagnostics, RaisedDiagnosticIsWrittenWholeInBothPlacesAndHeard) {
  const std::size_t lengths[] = {0, 1, 40, 224, 225, 226, 254, 256, 300};
  const long numbers[] = {1, 9, 10, 12345, std::numeric_limits<long>::max(), -3};
  for (std::size_t detailLength : lengths) {
    std::string detail(detailLength, 'd');
    if (!detail.empty()) detail[0] = ',';
    for (long number : numbers) {
      testing::StepRun step;
      testing::RecordingListener heard;
      step.run.listener = &heard;
      step.run.problemNumber = number;
      raiseDiagnostic(step.run, Diagnostic::stipulationCut, {detail});
      std::string remark = "!!!varovani - stipulation cut: " + detail;
      ASSERT_EQ(step.fileText(), remarkLines(remark)) << detailLength;
      std::string sign = number < 0 ? "-" + std::to_string(-number) : " " + std::to_string(number);
      ASSERT_EQ(step.consoleText(), "Pozice c." + sign + "  - stipulation cut: " + detail + "\n") << number;
      ASSERT_EQ(heard.diagnostics.size(), 1u);
      EXPECT_EQ(heard.diagnostics[0].id, Diagnostic::stipulationCut);
      EXPECT_EQ(heard.diagnostics[0].remark, remark);
      EXPECT_EQ(heard.diagnostics[0].console, " - stipulation cut: " + detail);
    }
  }
}

// Each diagnostic writes only the lines its entry has: a remark only, a
// numbered console line only, or a console line of its own; the details
// fill the stars in turn.
TEST(Diagnostics, EachDiagnosticWritesTheLinesOfItsEntry) {
  struct Row {
    Diagnostic id;
    std::vector<std::string> details;
    std::string file;
    std::string console;
  };
  const Row rows[] = {
      {Diagnostic::cylinderBoard, {}, "Bemerkung !?! Zylinder board not for POPEYE\r\n", ""},
      {Diagnostic::badPieceLetter, {"cerny", "?"}, "", "Pozice c. 7  , chybny cerny kamen ?\n"},
      {Diagnostic::whiteAndBlackPiece, {"d4"}, "", "Pozice c. 7  , chyba - dva kameny na poli d4 (bily a cerny)\n"},
      {Diagnostic::lineLikeSizeLine, {"12", "trailing blanks", " 8 8 0 "}, "",
       "Line 12 is free text, not a size line (trailing blanks): \" 8 8 0 \"\n"},
      {Diagnostic::imitatorOnOccupiedSquare, {"E4"},
       "Bemerkung !!!varovani - imitator on an occupied square: the piece on E4 stays but cannot move while "
       "the imitator is on it\r\n",
       "Pozice c. 7  - imitator on an occupied square: E4\n"},
  };
  for (const Row& row : rows) {
    testing::StepRun step;
    step.run.problemNumber = 7;
    switch (row.details.size()) {
      case 0: raiseDiagnostic(step.run, row.id); break;
      case 1: raiseDiagnostic(step.run, row.id, {row.details[0]}); break;
      case 2: raiseDiagnostic(step.run, row.id, {row.details[0], row.details[1]}); break;
      default: raiseDiagnostic(step.run, row.id, {row.details[0], row.details[1], row.details[2]}); break;
    }
    EXPECT_EQ(step.fileText(), row.file) << entryOf(row.id).title;
    EXPECT_EQ(step.consoleText(), row.console) << entryOf(row.id).title;
  }
}

// Every entry stands at the place of its identifier, has a title, a
// meaning and a line to write, and says where its console line goes.
TEST(Diagnostics, TableHasAnEntryForEveryIdentifier) {
  for (std::size_t i = 0; i < DIAGNOSTIC_COUNT; ++i) {
    const DiagnosticEntry& entry = DIAGNOSTIC_TABLE[i];
    EXPECT_EQ(indexOf(entry.id), i);
    EXPECT_FALSE(entry.title.empty()) << i;
    EXPECT_FALSE(entry.meaning.empty()) << entry.title;
    EXPECT_FALSE(entry.remark.empty() && entry.console.empty()) << entry.title;
    // A console line of its own belongs to no problem: it has no remark.
    if (entry.consoleForm == ConsoleForm::wholeLine) {
      EXPECT_TRUE(entry.remark.empty()) << entry.title;
    }
  }
}

// Free text is cut every 64 bytes; each continuation line, and the first
// line of a text that goes on a line begun earlier, starts with "\ ".
TEST(Diagnostics, WrappedRemarksMarkTheirContinuations) {
  struct Row { std::size_t length; bool continuation; std::string expected; };
  std::string text;
  for (char c : {'a', 'b', 'c'}) text += std::string(64, c);
  const std::string a(64, 'a'), b(64, 'b');
  const Row rows[] = {
      {1, false, "Bemerkung a\r\n"},
      {1, true, "Bemerkung \\ a\r\n"},
      {64, false, "Bemerkung " + a + "\r\n"},
      {65, false, "Bemerkung " + a + "\r\nBemerkung \\ b\r\n"},
      {130, true, "Bemerkung \\ " + a + "\r\nBemerkung \\ " + b + "\r\nBemerkung \\ cc\r\n"},
      {0, true, ""},
  };
  for (const Row& row : rows) {
    testing::StepRun step;
    writeWrappedRemark(step.run, std::string_view(text).substr(0, row.length), row.continuation);
    EXPECT_EQ(step.fileText(), row.expected) << row.length << " " << row.continuation;
  }
}

}  // namespace
}  // namespace zelmo
