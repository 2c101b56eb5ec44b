#include "driver/command_line.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmo {
namespace {

TEST(CommandLine, TakesTheNamesWholeAndJoinsTheOptionWords) {
  struct Row {
    std::vector<std::string> arguments;
    Request request;
    bool hasOutput;
    const char* input;
    const char* output;
    const char* options;
  };
  const Row rows[] = {
      {{"in.out", "out.pyf", "tX", "au"}, Request::convert, true, "in.out", "out.pyf", "tX au"},
      {{"my file.out", "b c"}, Request::convert, true, "my file.out", "b c", ""},
      {{"", "", "in.out", "out.pyf"}, Request::convert, true, "in.out", "out.pyf", ""},
      {{"in.out", "", "tx"}, Request::convert, true, "in.out", "", "tx"},
      {{"in.out", "o", "", "x"}, Request::convert, true, "in.out", "o", " x"},
      {{"in.out"}, Request::convert, false, "in.out", "", ""},
      {{"in\tout"}, Request::convert, false, "in\tout", "", ""},
      {{}, Request::usage, false, "", "", ""},
      {{""}, Request::usage, false, "", "", ""},
      {{"--help"}, Request::help, false, "--help", "", ""},
      {{"--version"}, Request::version, false, "--version", "", ""},
      // only alone are they requests
      {{"--help", "out.pyf"}, Request::convert, true, "--help", "out.pyf", ""},
      {{"in.out", "--version"}, Request::convert, true, "in.out", "--version", ""},
  };
  for (const Row& row : rows) {
    CommandLine line = parseArguments(row.arguments);
    std::string shown = row.arguments.empty() ? "(none)" : row.arguments[0];
    EXPECT_FALSE(line.hasReport) << shown;
    EXPECT_EQ(line.request, row.request) << shown;
    EXPECT_EQ(line.hasOutput, row.hasOutput) << shown;
    EXPECT_EQ(line.inputName, row.input) << shown;
    EXPECT_EQ(line.outputName, row.output) << shown;
    EXPECT_EQ(line.runOptions, row.options) << shown;
  }
}

TEST(CommandLine, TakesTheReportOnlyInFrontOfTheNames) {
  struct Row {
    std::vector<std::string> arguments;
    bool hasOutput;
    const char* report;
    const char* input;
    const char* output;
  };
  const Row rows[] = {
      {{"--report", "r.html", "in.out", "out.pyf"}, true, "r.html", "in.out", "out.pyf"},
      {{"", "--report", "r.html", "", "in.out", "out.pyf", "T"}, true, "r.html", "in.out", "out.pyf"},
      // a report and nothing to convert, or no report name: no output named
      {{"--report", "r.html"}, false, "r.html", "", ""},
      {{"--report"}, false, "", "", ""},
      {{"--report", "", "in.out", "out.pyf"}, false, "", "", ""},
  };
  for (const Row& row : rows) {
    CommandLine line = parseArguments(row.arguments);
    EXPECT_EQ(line.request, Request::convert) << row.report;
    EXPECT_TRUE(line.hasReport);
    EXPECT_EQ(line.hasOutput, row.hasOutput) << row.report;
    EXPECT_EQ(line.reportName, row.report);
    EXPECT_EQ(line.inputName, row.input);
    EXPECT_EQ(line.outputName, row.output);
  }
  // After the names it is an option word, as any other.
  CommandLine late = parseArguments({"in.out", "out.pyf", "--report", "r.html"});
  EXPECT_FALSE(late.hasReport);
  EXPECT_EQ(late.runOptions, "--report r.html");
}

TEST(CommandLine, WarnsOfAnOptionWordWithLettersItDoesNotRead) {
  struct Row { const char* options; const char* console; };
  const Row rows[] = {
      {"", ""},
      {"tX au", ""},
      {"XTAU", ""},
      {"old_text.pyf", "Option word \"old_text.pyf\": only AU, T and X are read\n"},
      {"T2", "Option word \"T2\": only AU, T and X are read\n"},
      {"A U", "Option word \"A U\": only AU, T and X are read\n"},
      {"ua", "Option word \"ua\": only AU, T and X are read\n"},
      {"txAU au", ""},
  };
  for (const Row& row : rows) {
    testing::StepRun step;
    warnOfUnreadOptions(step.run, row.options);
    EXPECT_EQ(step.consoleText(), row.console) << row.options;
  }
}

}  // namespace
}  // namespace zelmo
