// Whole runs on real files, as the command line starts them.
#include "driver/run.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "test_support.h"
#include "text/bytes.h"

namespace zelmo {
namespace {

using testing::lines;
using testing::readFile;
using testing::sameBytes;
using testing::writeFile;

struct Result {
  int status;
  std::string console;
  std::string errors;
};

Result run(const std::string& commandText) {
  MemorySink console, errors;
  int status = runCommandLine(commandText, console, errors);
  return {status, console.data, errors.data};
}

const std::string USAGE =
    lines({"         ZELMO v2.2", "", "prevod INP/OUT souboru z MORDEXu do souboru pro POPEYE", "",
           "(prevadi i exokameny podle textu3,4)", "", "Spusteni programu:", "",
           "ZELMO file1.out file2.py", ""},
          "\n");

const std::string PROBLEM = lines({" 8 8 0", "h#2'Author,Source", "KE1DD1", "KE8"});

std::string inputEcho(const std::string& name) { return "Vstupni soubor:  " + upperAsciiCopy(name) + "\n"; }
std::string outputEcho(const std::string& name) { return "Vystupni soubor: " + upperAsciiCopy(name) + "\n"; }

TEST(Run, UsageWhenANameIsMissing) {
  std::string dir = testing::scratchFolder("usage");
  writeFile(dir + "/in.out", PROBLEM);

  Result empty = run("");
  EXPECT_EQ(empty.status, 0);
  EXPECT_TRUE(sameBytes(USAGE, empty.console));

  Result oneName = run(dir + "/in.out");
  EXPECT_EQ(oneName.status, 2);
  EXPECT_TRUE(sameBytes(USAGE, oneName.console));

  // The input is opened and echoed before the empty output name is seen.
  Result emptyOutput = run(dir + "/in.out  TX");
  EXPECT_EQ(emptyOutput.status, 2);
  EXPECT_TRUE(sameBytes(inputEcho(dir + "/in.out") + USAGE, emptyOutput.console));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST(Run, ConvertsAFileAndEchoesBothNames) {
  std::string dir = testing::scratchFolder("convert");
  writeFile(dir + "/in.out", PROBLEM);
  Result result = run(dir + "/in.out " + dir + "/Out.pyf tx");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  EXPECT_TRUE(sameBytes(inputEcho(dir + "/in.out") + outputEcho(dir + "/Out.pyf") +
                            "Problems converted: 1 \n",
                        result.console));
  std::string output = readFile(dir + "/Out.pyf");
  EXPECT_NE(output.find("Protokoll " + dir + "/OUT.LST\r\n"), std::string::npos) << output;
  EXPECT_NE(output.find("opt MaxZeit 10\r\nopt MaxZeit 1\r\nEndeProblem\r\n"), std::string::npos);
}

TEST(Run, FaultsOfTheRunNameTheFileAndTheCause) {
  std::string dir = testing::scratchFolder("faults");
  writeFile(dir + "/in.out", PROBLEM);
  writeFile(dir + "/cut.out", lines({"text", " 8 8 0", "#2"}));

  Result missing = run(dir + "/none.out " + dir + "/o.pyf");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.console, "");
  EXPECT_EQ(missing.errors, "zelmo: " + dir + "/none.out: File not found\n");

  Result noFolder = run(dir + "/in.out " + dir + "/no/o.pyf");
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.console, inputEcho(dir + "/in.out"));
  EXPECT_EQ(noFolder.errors, "zelmo: " + dir + "/no/o.pyf: Path not found\n");

  Result full = run(dir + "/in.out /dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.console, inputEcho(dir + "/in.out") + outputEcho("/dev/full"));
  EXPECT_EQ(full.errors, "zelmo: /dev/full: No space left on device\n");

  Result directory = run(dir + " " + dir + "/o.pyf");
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.errors, "zelmo: " + dir + ": Is a directory\n");
  EXPECT_EQ(directory.console.find("Problems converted:"), std::string::npos);

  Result cut = run(dir + "/cut.out " + dir + "/cut.pyf");
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.errors, "zelmo: " + dir + "/cut.out: Input past end of file\n");
  EXPECT_TRUE(sameBytes(lines({"Anfangproblem", "Protokoll " + dir + "/CUT.LST", "", "Bemerkung text",
                               "Bemerkung  8 8 0", "Bemerkung #2"}),
                        readFile(dir + "/cut.pyf")));
}

TEST(Run, AConsoleThatCannotBeWrittenIsAFault) {
  std::string dir = testing::scratchFolder("console");
  writeFile(dir + "/in.out", PROBLEM);
  MemorySink console, errors;
  console.failAtWrite = 1;
  EXPECT_EQ(runCommandLine(dir + "/in.out " + dir + "/o.pyf", console, errors), 1);
  EXPECT_EQ(errors.data, "zelmo: standard output: No space left on device\n");
}

}  // namespace
}  // namespace zelmo
