#include "record/diagnostics.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"
#include "text/bytes.h"

namespace zelmo {
namespace {

// A fault with a detail is written as the fault of the whole texts: in the
// file, on the console and in the report's notes, at every length around
// the solver's limit for a text line (a longer remark is wrapped) and for
// problem numbers of every width.
TEST(Diagnostics, FaultWithADetailIsTheFaultOfTheWholeTexts) {
  const std::size_t lengths[] = {0, 1, 7, 40, 244, 245, 246, 254, 255, 256, 300};
  const long numbers[] = {1, 9, 10, 12345, 2147483647L, std::numeric_limits<long>::max()};
  for (std::size_t remarkLength : {0, 3, 31}) {
    for (std::size_t detailLength : lengths) {
      std::string remark(remarkLength, 'r');
      std::string console = " - " + std::string(remarkLength, 'c');
      std::string detail(detailLength, 'd');
      if (!detail.empty()) detail[0] = ',';
      for (long number : numbers) {
        testing::StepRun whole;
        ReportNotes wholeNotes;
        whole.run.notes = &wholeNotes;
        whole.run.problemNumber = number;
        reportFault(whole.run, remark + detail, console + detail);
        testing::StepRun parts;
        ReportNotes partNotes;
        parts.run.notes = &partNotes;
        parts.run.problemNumber = number;
        reportFault(parts.run, remark, console, detail);
        ASSERT_EQ(parts.fileText(), whole.fileText()) << remarkLength << " + " << detailLength;
        ASSERT_EQ(parts.consoleText(), whole.consoleText()) << number;
        ASSERT_EQ(partNotes.diagnostics.size(), 1u);
        EXPECT_EQ(partNotes.diagnostics[0].remark, wholeNotes.diagnostics[0].remark);
        EXPECT_EQ(partNotes.diagnostics[0].console, wholeNotes.diagnostics[0].console);
        EXPECT_TRUE(partNotes.diagnostics[0].hasRemark && partNotes.diagnostics[0].hasConsole);
      }
    }
  }
}

// The console line's number is written in its console form.
TEST(Diagnostics, ConsoleLineCarriesTheProblemNumber) {
  testing::StepRun step;
  step.run.problemNumber = 1234;
  writeDiagnostic(step.run, " - x");
  EXPECT_EQ(step.consoleText(), "Pozice c. 1234  - x\n");
  EXPECT_EQ(consoleNumber(1234), " 1234 ");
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
