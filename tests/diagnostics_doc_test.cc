// Every entry of docs/diagnostics.md carries a record that must trigger the
// messages the entry shows, so the document cannot drift from the program.
#include <fstream>

#include <gtest/gtest.h>

#include "driver/conversion.h"
#include "test_support.h"

namespace zelmo::testing {
namespace {

struct Entry {
  std::string title;
  std::vector<std::string> consoleLines;
  std::vector<std::string> remarkLines;
  std::vector<std::string> record;
  std::string outputName = "out.pyf";
  std::string options;
};

// The text between the first pair of backticks.
std::string betweenBackticks(const std::string& line) {
  std::size_t open = line.find('`');
  std::size_t close = line.rfind('`');
  return line.substr(open + 1, close - open - 1);
}

std::vector<Entry> loadEntries() {
  std::ifstream in(std::string(ZELMO_DOCS) + "/diagnostics.md");
  std::vector<Entry> entries;
  std::string line;
  bool inRecord = false;
  while (std::getline(in, line)) {
    if (inRecord) {
      if (line == "```") {
        inRecord = false;
      } else {
        entries.back().record.push_back(line);
      }
    } else if (line.rfind("### ", 0) == 0) {
      entries.push_back({line.substr(4), {}, {}, {}, "out.pyf", ""});
    } else if (entries.empty()) {
      continue;
    } else if (line.rfind("Console: `", 0) == 0) {
      entries.back().consoleLines.push_back(betweenBackticks(line));
    } else if (line.rfind("Remark: `", 0) == 0) {
      entries.back().remarkLines.push_back(betweenBackticks(line));
    } else if (line.rfind("Options: `", 0) == 0) {
      entries.back().options = betweenBackticks(line);
    } else if (line.rfind("Output: `", 0) == 0) {
      entries.back().outputName = unescape(betweenBackticks(line));
    } else if (line == "```record") {
      inRecord = true;
    }
  }
  return entries;
}

bool hasLine(const std::string& text, const std::string& line, const std::string& lineEnd) {
  return (lineEnd + text).find(lineEnd + line + lineEnd) != std::string::npos;
}

TEST(DiagnosticsDocument, EveryRecordTriggersItsMessages) {
  std::vector<Entry> entries = loadEntries();
  ASSERT_GE(entries.size(), 20u);
  for (const Entry& entry : entries) {
    ASSERT_FALSE(entry.record.empty()) << entry.title << ": no record";
    ASSERT_FALSE(entry.consoleLines.empty() && entry.remarkLines.empty()) << entry.title << ": no message";
    MemoryRun run = convertBytes(lines(entry.record), entry.outputName, entry.options);
    ASSERT_TRUE(run.status.ok()) << entry.title;
    for (const std::string& console : entry.consoleLines) {
      EXPECT_TRUE(hasLine(run.console, console, "\n")) << entry.title << ": " << console << "\n" << run.console;
    }
    for (const std::string& remark : entry.remarkLines) {
      EXPECT_TRUE(hasLine(run.outputFile, remark, "\r\n"))
          << entry.title << ": " << remark << "\n" << run.outputFile;
    }
  }
}

}  // namespace
}  // namespace zelmo::testing
