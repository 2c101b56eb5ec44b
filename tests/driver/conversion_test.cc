#include "driver/run.h"
#include "driver/run.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmo {
namespace {

using testing::lines;
using testing::sameBytes;

TEST(Conversion, ProblemStartTest) {
  struct Row { const char* line; bool start; };
  const Row rows[] = {
      {" 8 8 0", true},  {"10 8 1", true},   {" 110 3", true},  {"1010 0", true},
      {" 1 1 2", true},  {" 8 8 4", false},  {" 0 8 0", false}, {"08 8 0", false},
      {" 8 8 0 ", false}, {" 8  8 0", false}, {" 8 8 ", false},  {"11 8 0", false},
      {" 8 810", false}, {" 8 8-0", false},  {"", false},
  };
  for (const Row& row : rows) EXPECT_EQ(isProblemStart(row.line), row.start) << "'" << row.line << "'";
}

TEST(Conversion, FreeTextIsCutEvery64Characters) {
  struct Row { std::size_t length; std::size_t remarks; };
  const Row rows[] = {{0, 0}, {1, 1}, {64, 1}, {65, 2}, {128, 2}, {129, 3}};
  for (const Row& row : rows) {
    std::string text;
    for (std::size_t i = 0; i < row.length; ++i) text += static_cast<char>('a' + i % 26);
    MemoryRun run = runInMemory(text + "\r\n", {.outputName = "out.pyf"});
    std::vector<std::string> expected;
    if (row.length > 0) expected = {"Anfangproblem", "Protokoll OUT.LST", ""};
    for (std::size_t at = 0; at < row.length; at += 64)
      expected.push_back("Bemerkung " + std::string(at ? "\\ " : "") + text.substr(at, 64));
    expected.push_back("EndeProblem");
    EXPECT_TRUE(sameBytes(lines(expected), run.outputFile)) << row.length;
  }
}

// A typical problem, twice, with free text around it.
const std::string TWO_PROBLEMS = lines({
    "before", " 8 8 0", "h#2'Author,Source", "KE1DD1", "KE8", "between",
    " 8 8 0", "#2", "KE1", "KE8", "after"});

// Runs TWO_PROBLEMS with the output's buffer cut to 8 bytes and every item
// in a batch of its own, so that the output file gets many writes.
RunStatus runWithTinyWrites(testing::FaultySink& sink, MemorySink& consoleSink, const BatchSettings& settings) {
  MemorySource input(TWO_PROBLEMS);
  Output out(sink, FILE_LINE_END, 8);
  Output console(consoleSink, CONSOLE_LINE_END);
  LineReader reader(input);
  RunContext run{&out, &console, 0, "", "OUT.LST", false, true};
  RunStatus status = convertInput(reader, run, settings);
  console.flush();
  return status;
}

TEST(Conversion, EveryFailingWriteStopsTheRunWithoutTheCount) {
  // Count the writes of a good run, then make each one fail in turn; in
  // turn on one thread and with worker threads.
  for (const BatchSettings settings : {BatchSettings{0, 1}, BatchSettings{3, 1}}) {
    testing::FaultySink probe;
    MemorySink probeConsole;
    ASSERT_TRUE(runWithTinyWrites(probe, probeConsole, settings).ok());
    ASSERT_GT(probe.writes, 5);
    for (long failAt = 1; failAt <= probe.writes; ++failAt) {
      testing::FaultySink sink;
      MemorySink consoleSink;
      sink.failAtWrite = failAt;
      RunStatus status = runWithTinyWrites(sink, consoleSink, settings);
      EXPECT_EQ(status.place, FaultPlace::outputFile) << failAt;
      EXPECT_EQ(status.cause, "No space left on device");
      EXPECT_EQ(consoleSink.data.find("Problems converted:"), std::string::npos) << failAt;
      EXPECT_TRUE(probe.data.starts_with(sink.data)) << failAt;
    }
  }
}

// Runs the input with the console's buffer cut to 16 bytes, its N-th write
// failing (none for 0); gives the outcome and the console writes tried.
RunStatus runWithFailingConsole(const std::string& input, long failAt, const BatchSettings& settings,
                                long& writes) {
  MemorySource source(input);
  MemorySink sink;
  testing::FaultySink consoleSink;
  consoleSink.failAtWrite = failAt;
  Output out(sink, FILE_LINE_END);
  Output console(consoleSink, CONSOLE_LINE_END, 16);
  LineReader reader(source);
  RunContext run{&out, &console, 0, "", "OUT.LST", false, true};
  RunStatus status = convertInput(reader, run, settings);
  if (status.ok() && !console.flush()) status = {FaultPlace::console, console.failure()};
  writes = consoleSink.writes;
  return status;
}

TEST(Conversion, EveryFailingConsoleWriteIsAFaultOfTheConsole) {
  // Many console lines: each problem reports its doubled square twice.
  std::string input;
  for (int i = 0; i < 20; ++i) input += lines({" 8 8 0", "#2", "KE1DD4", "KE8PD4"});
  for (const BatchSettings settings : {BatchSettings{0, 1}, BatchSettings{3, 1}}) {
    long writes = 0;
    ASSERT_TRUE(runWithFailingConsole(input, 0, settings, writes).ok());
    ASSERT_GT(writes, 10);
    for (long failAt = 1; failAt <= writes; ++failAt) {
      long tried = 0;
      EXPECT_EQ(runWithFailingConsole(input, failAt, settings, tried).place, FaultPlace::console) << failAt;
    }
  }
}

TEST(Conversion, AFailingCloseIsAFault) {
  MemorySource input(TWO_PROBLEMS);
  testing::FaultySink sink;
  sink.failFinish = true;
  MemorySink consoleSink;
  Output out(sink, FILE_LINE_END);
  Output console(consoleSink, CONSOLE_LINE_END);
  LineReader reader(input);
  RunContext run{&out, &console, 0, "", "OUT.LST", false, true};
  EXPECT_EQ(convertInput(reader, run, {}).place, FaultPlace::outputFile);
  console.flush();
  EXPECT_EQ(consoleSink.data, "");
}

TEST(Conversion, ARecordCutShortStopsTheRunAfterItsEcho) {
  MemoryRun run = runInMemory(lines({"x", " 8 8 0", "#2", "KE1"}), {.outputName = "out.pyf"});
  EXPECT_EQ(run.status.place, FaultPlace::input);
  EXPECT_EQ(run.status.cause, "Input past end of file");
  EXPECT_TRUE(sameBytes(lines({"Anfangproblem", "Protokoll OUT.LST", "", "Bemerkung x",
                               "Bemerkung  8 8 0", "Bemerkung #2", "Bemerkung KE1"}),
                        run.outputFile));
  EXPECT_EQ(run.console, "");
}

TEST(Conversion, LineEndsAfterADroppedMarkAreNoRecordLines) {
  for (std::string_view end : {"\x1A", "\x1A\r\n", "\x1A\r\n\r\n\n"}) {
    MemoryRun run = runInMemory(lines({" 8 8 0", "#2", "KE1"}) + std::string(end), {.outputName = "out.pyf"});
    EXPECT_EQ(run.status.cause, "Input past end of file") << testing::escaped(end);
  }
}

// Other line ends, an unended last line and a final end-of-file mark give
// the bytes of the CR LF file, in memory and through the program on files.
TEST(Conversion, LineEndStylesAndTheEndOfFileMarkGiveTheSameOutput) {
  std::string crlf = TWO_PROBLEMS;
  std::string lf, cr;
  for (char c : crlf) {
    if (c == '\r') continue;
    lf += c;
    cr += c == '\n' ? '\r' : c;
  }
  std::string folder = testing::scratchFolder("line_ends");
  testing::writeFile(folder + "/crlf.out", crlf);
  MemorySink console, errors;
  ASSERT_EQ(runProgram({folder + "/crlf.out", folder + "/o.pyf"}, console, errors), 0);
  std::string expected = testing::readFile(folder + "/o.pyf");
  const std::string variants[] = {lf, cr, crlf + "\x1A", lf.substr(0, lf.size() - 1), crlf + "\x1A\r\n",
                                  "\xEF\xBB\xBF" + crlf};
  for (const std::string& input : variants) {
    EXPECT_TRUE(sameBytes(expected, runInMemory(input, {.outputName = folder + "/o.pyf"}).outputFile))
        << testing::escaped(input);
    testing::writeFile(folder + "/variant.out", input);
    ASSERT_EQ(runProgram({folder + "/variant.out", folder + "/o.pyf"}, console, errors), 0);
    EXPECT_TRUE(sameBytes(expected, testing::readFile(folder + "/o.pyf"))) << "on files: " << testing::escaped(input);
  }
}

TEST(Conversion, NoOutputLineHoldsAStrayLineBreak) {
  MemoryRun run = runInMemory(std::string("a\rb\nc\r\n 8 8 0\r\nx\ry\r\nKE1\r\nKE8"), {.outputName = "o"});
  std::string_view out = run.outputFile;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\r') {
      ASSERT_EQ(out[i + 1], '\n') << i;
    }
    if (out[i] == '\n') {
      ASSERT_EQ(out[i - 1], '\r') << i;
    }
  }
}


TEST(Conversion, TextsTooLongForTheSolverAreWrappedOrCut) {
  std::string author(300, 'a');
  std::string info = "#2'" + author + ",Source";
  MemoryRun run = runInMemory(lines({" 8 8 0", info, "KE1", "KE8"}), {.outputName = "out.pyf"});
  std::vector<std::string> expected = {"Anfangproblem", "Protokoll OUT.LST", "", "Bemerkung  8 8 0"};
  for (std::size_t at = 0; at < info.size(); at += 64)
    expected.push_back("Bemerkung " + std::string(at ? "\\ " : "") + info.substr(at, 64));
  expected.insert(expected.end(), {"Bemerkung KE1", "Bemerkung KE8", "Autor " + author.substr(0, 255),
                                   "Quelle Source", "Forderung #2", "Steine Weiss Ke1", "Steine Schwarz Ke8",
                                   "Option Varianten", "EndeProblem"});
  EXPECT_TRUE(sameBytes(lines(expected), run.outputFile));

  // 255 bytes after "Bemerkung " is what the solver reads: still one line.
  std::string longest(252, 'b');
  MemoryRun fits = runInMemory(lines({" 8 8 0", "#2'" + longest, "KE1", "KE8"}), {.outputName = "out.pyf"});
  EXPECT_NE(fits.outputFile.find("\r\nBemerkung #2'" + longest + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zelmo
