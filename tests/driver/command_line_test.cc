#include "driver/command_line.h"

#include <gtest/gtest.h>

namespace zelmo {
namespace {

TEST(CommandLine, TakesTheWordsApartAtBlanks) {
  CommandLine line = parseCommandLine("  in.out out.pyf tX au");
  EXPECT_FALSE(line.empty);
  EXPECT_TRUE(line.hasOutput);
  EXPECT_EQ(line.inputName, "in.out");
  EXPECT_EQ(line.outputName, "out.pyf");
  EXPECT_EQ(line.runOptions, "TX AU");

  EXPECT_TRUE(parseCommandLine("").empty);
  EXPECT_TRUE(parseCommandLine("   ").empty);
  EXPECT_FALSE(parseCommandLine("in.out").hasOutput);
  EXPECT_FALSE(parseCommandLine("in\tout").hasOutput);  // only the blank separates

  CommandLine noOutput = parseCommandLine("in.out  x");
  EXPECT_TRUE(noOutput.hasOutput);
  EXPECT_EQ(noOutput.outputName, "");
  EXPECT_EQ(parseCommandLine("in.out ").outputName, "");
}

TEST(CommandLine, JoinsArgumentsWithSingleBlanks) {
  const char* argv[] = {"zelmo", "in.out", "", "x"};
  EXPECT_EQ(joinArguments(4, argv), "in.out  x");
  EXPECT_EQ(joinArguments(1, argv), "");
}

}  // namespace
}  // namespace zelmo
