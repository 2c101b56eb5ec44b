// The conversion keeps every input line and writes only whole CR LF lines,
// on thousands of generated inputs: damaged records, lines that look like
// size lines, every byte value, every line-end style.
#include <random>

#include <gtest/gtest.h>

#include "driver/conversion.h"
#include "output_checks.h"
#include "random_input.h"
#include "test_support.h"

namespace zelmo::testing {
namespace {

TEST(NoLoss, TheCheckSeesLossAndStrayLineBreaks) {
  EXPECT_EQ(checkOutput("abc\r\n", "Bemerkung abc\r\nEndeProblem\r\n", true), "");
  EXPECT_NE(checkOutput("abc\r\n", "EndeProblem\r\n", true), "");
  EXPECT_NE(checkOutput("a\r\nb\r\n", "Bemerkung b\r\nBemerkung a\r\nEndeProblem\r\n", true), "");
  EXPECT_NE(checkOutput("", "Bemerkung a\rb\r\nEndeProblem\r\n", true), "");
  EXPECT_NE(checkOutput("", "Bemerkung a\r\n", true), "");
  EXPECT_EQ(checkOutput("", "Bemerkung a\r\n", false), "");
}

TEST(NoLoss, EveryLineSurvivesEveryConversion) {
  std::mt19937 random(20261224);
  static const char* const OPTIONS[] = {"", "TX", "AU"};
  for (int file = 0; file < 3000; ++file) {
    std::string input = randomInput(random);
    MemoryRun run = convertBytes(input, "out.pyf", OPTIONS[file % 3]);
    std::string fault = checkOutput(input, run.outputFile, run.status.ok());
    ASSERT_EQ(fault, "") << "input " << escaped(input);
    if (!run.status.ok()) {
      EXPECT_EQ(run.status.cause, "Input past end of file");
    }
  }
}

}  // namespace
}  // namespace zelmo::testing
