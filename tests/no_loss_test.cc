// The conversion keeps every input line and writes only whole CR LF lines,
// on thousands of generated inputs: damaged records, lines that look like
// size lines, every byte value, every line-end style.
#include <random>

#include <gtest/gtest.h>

#include "driver/conversion.h"
#include "output_checks.h"
#include "test_support.h"

namespace zelmo::testing {
namespace {

std::string randomLine(std::mt19937& random) {
  static const char* const SHAPES[] = {" 8 8 0", "10 8 1", " 110 3", " 6 6 0", " 8 8 0 ", " 8 8 4",
                                       "h#2*/ZXE4E5@(G)D'A,B,KAMEL XA1,0.1... + 1.KD2",
                                       "KE1XA1AB2", "KE8XA1-E4", "#2/C3M^9@(I", "!!! Unknown stipulation"};
  std::string line;
  switch (random() % 5) {
    case 0: line = SHAPES[random() % std::size(SHAPES)]; break;
    case 1: break;  // empty
    default: {
      std::size_t length = random() % 301;
      bool anyByte = random() % 3 == 0;
      for (std::size_t i = 0; i < length; ++i) {
        char c = anyByte ? static_cast<char>(random() % 256) : static_cast<char>(' ' + random() % 95);
        line += c;
      }
    }
  }
  return line;
}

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
  static const char* const LINE_ENDS[] = {"\r\n", "\n", "\r"};
  static const char* const OPTIONS[] = {"", "TX", "AU"};
  for (int file = 0; file < 3000; ++file) {
    std::string input;
    int lines = static_cast<int>(random() % 30);
    std::size_t style = random() % 4;  // 3: mixed
    for (int i = 0; i < lines; ++i) {
      input += randomLine(random);
      input += LINE_ENDS[style < 3 ? style : random() % 3];
    }
    if (random() % 2 == 0 && !input.empty()) input.pop_back();  // no end on the last line
    if (random() % 8 == 0) input += '\x1A';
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
