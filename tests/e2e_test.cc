// End-to-end fixtures, and the sample collection of examples/: each folder of tests/e2e holds an input file
// (input.out), optional run options (args), the expected output file
// (expected.pyf) and the expected console text (expected.console). The
// input is converted as a user would run it: "zelmo input.out output.pyf
// ARGS" in a folder of its own.
#include <filesystem>

#include <gtest/gtest.h>

#include "driver/file_io.h"
#include "driver/run.h"
#include "output_checks.h"
#include "test_support.h"

namespace zelmo::testing {
namespace {

namespace fs = std::filesystem;

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// Runs "zelmo NAME.out OUTPUT ARGS" on a copy of `input` in a fresh folder
// and compares the output file and the console text.
void checkRun(const fs::path& input, const std::string& name, const std::string& output,
              const std::string& args, const fs::path& expectedOutput, const fs::path& expectedConsole) {
  std::string folder = scratchFolder("e2e_" + name);
  fs::copy_file(input, fs::path(folder) / (name + ".out"));
  fs::path before = fs::current_path();
  fs::current_path(folder);
  MemorySink console, errors;
  std::vector<std::string> arguments = {name + ".out", output};
  if (!args.empty()) arguments.push_back(args);
  int status = runProgram(arguments, console, errors);
  fs::current_path(before);
  EXPECT_EQ(status, 0) << errors.data;
  EXPECT_EQ(errors.data, "");
  std::string written = readFile(folder + "/" + output);
  EXPECT_TRUE(sameBytes(readFile(expectedOutput.string()), written)) << "output file of " << input;
  EXPECT_EQ(checkSolverReading(written), "") << input;
  EXPECT_TRUE(sameBytes(readFile(expectedConsole.string()), console.data)) << "console of " << input;
}

void checkFixture(const fs::path& fixture, const fs::path& input) {
  std::string args = fs::exists(fixture / "args") ? trimmed(readFile((fixture / "args").string())) : "";
  checkRun(input, "input", "output.pyf", args, fixture / "expected.pyf", fixture / "expected.console");
}

std::vector<fs::path> fixtures() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(std::string(ZELMO_TEST_DATA) + "/e2e"))
    if (entry.is_directory()) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

TEST(EndToEnd, Fixtures) {
  std::vector<fs::path> all = fixtures();
  ASSERT_FALSE(all.empty());
  for (const fs::path& fixture : all) checkFixture(fixture, fixture / "input.out");
}

// The same collection with other line ends and a final end-of-file mark
// converts to the same bytes.
TEST(EndToEnd, LineEndStylesConvertAlike) {
  fs::path fixture = fs::path(ZELMO_TEST_DATA) / "e2e" / "several_problems";
  std::string crlf = readFile((fixture / "input.out").string());
  std::string lf, cr;
  for (char c : crlf) {
    if (c == '\r') continue;
    lf += c;
    cr += c == '\n' ? '\r' : c;
  }
  std::string folder = scratchFolder("line_ends");
  const std::pair<const char*, std::string> variants[] = {
      {"lf", lf}, {"cr", cr}, {"eof_mark", crlf + "\x1A"}, {"unended", lf.substr(0, lf.size() - 1)}};
  for (const auto& [name, bytes] : variants) {
    std::string path = folder + "/" + name + ".out";
    writeFile(path, bytes);
    checkFixture(fixture, path);
  }
}

// The sample collection and its converted output, committed beside it,
// stay in step with the program.
TEST(EndToEnd, ExampleCollection) {
  fs::path examples(ZELMO_EXAMPLES);
  checkRun(examples / "collection.out", "collection", "collection.pyf", "", examples / "collection.pyf",
           examples / "collection.console");
}

}  // namespace
}  // namespace zelmo::testing
