// Runs every case of the case files in tests/cases. A case file holds cases
// of this form (every input and output line ends in CR LF, console lines in
// LF; the escapes \xHH, \r, \t and \\ stand for bytes):
//
//   === name of the case
//   options: TX            (optional run options)
//   output: dir/out.pyf    (optional output name, out.pyf by default)
//   --- input
//   ...input lines...
//   --- output
//   ...expected output lines...
//   --- console
//   ...expected console lines...
//
// Lines before the first "===" and lines starting with "#" before a case's
// first "---" are comments.
#include <filesystem>
#include <fstream>
#include <map>

#include "driver/conversion.h"
#include "output_checks.h"
#include "test_support.h"

namespace zelmo::testing {
namespace {

struct Case {
  std::string file;
  std::string name;
  std::string options;
  std::string outputName = "out.pyf";
  std::map<std::string, std::vector<std::string>> sections;
};

std::vector<Case> loadCases() {
  std::vector<Case> cases;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ZELMO_TEST_DATA) + "/cases"))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    Case* current = nullptr;
    std::vector<std::string>* section = nullptr;
    while (std::getline(in, line)) {
      if (line.rfind("=== ", 0) == 0) {
        cases.push_back(Case{path.filename().string(), line.substr(4), "", "out.pyf", {}});
        current = &cases.back();
        section = nullptr;
      } else if (current == nullptr) {
        continue;
      } else if (line.rfind("--- ", 0) == 0) {
        section = &current->sections[line.substr(4)];
      } else if (section != nullptr) {
        section->push_back(unescape(line));
      } else if (line.rfind("options: ", 0) == 0) {
        current->options = unescape(line.substr(9));
      } else if (line.rfind("output: ", 0) == 0) {
        current->outputName = unescape(line.substr(8));
      }
    }
  }
  return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.file << ": " << c.name; }

class CaseFile : public ::testing::TestWithParam<Case> {};

TEST_P(CaseFile, ConvertsAsWritten) {
  const Case& c = GetParam();
  ASSERT_TRUE(c.sections.count("input")) << "case without input";
  MemoryRun run = convertBytes(lines(c.sections.at("input")), c.outputName, c.options);
  EXPECT_EQ(checkSolverReading(run.outputFile), "");
  if (c.sections.count("output")) {
    EXPECT_TRUE(sameBytes(lines(c.sections.at("output")), run.outputFile)) << "output file";
  }
  if (c.sections.count("console")) {
    EXPECT_TRUE(sameBytes(lines(c.sections.at("console"), "\n"), run.console)) << "console";
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file.substr(0, info.param.file.size() - 4) + "_";
  for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFile, ::testing::ValuesIn(loadCases()), caseName);

}  // namespace
}  // namespace zelmo::testing
