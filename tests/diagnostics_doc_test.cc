// Every entry of docs/diagnostics.md carries a record that must trigger the
// messages the entry shows, so the document cannot drift from the program.
#include <fstream>

#include <gtest/gtest.h>

#include "driver/run.h"
#include "report/diagnostic_catalogue.h"
#include "test_support.h"

namespace zelmo::testing {
namespace {

struct Entry {
  std::string title;
  std::string severity;
  std::string paragraph;  // the first paragraph after the messages, in one line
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
  enum class Paragraph { before, inside, done } paragraph = Paragraph::before;
  while (std::getline(in, line)) {
    if (inRecord) {
      if (line == "```") {
        inRecord = false;
      } else {
        entries.back().record.push_back(line);
      }
    } else if (line.rfind("### ", 0) == 0) {
      entries.push_back({line.substr(4), {}, {}, {}, {}, {}, "out.pyf", ""});
      paragraph = Paragraph::before;
    } else if (entries.empty()) {
      continue;
    } else if (line.rfind("Severity: ", 0) == 0) {
      entries.back().severity = line.substr(10);
    } else if (paragraph != Paragraph::done && !entries.back().severity.empty()) {
      // The paragraph begins after the severity and ends at an empty line.
      if (line.empty()) {
        if (paragraph == Paragraph::inside) paragraph = Paragraph::done;
        continue;
      }
      std::string& text = entries.back().paragraph;
      text += text.empty() ? line : " " + line;
      paragraph = Paragraph::inside;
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
    MemoryRun run = runInMemory(lines(entry.record), {.outputName = entry.outputName, .runOptions = entry.options});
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

// The program's catalogue, which the report shows, says what the document
// says: the same entries in the same order, their severity, meaning and
// remedy, and texts that match the entry's own messages and no earlier
// entry's.
TEST(DiagnosticsDocument, TheCatalogueInTheProgramIsTheDocuments) {
  std::vector<Entry> entries = loadEntries();
  ASSERT_EQ(entries.size(), DIAGNOSTIC_CATALOGUE_SIZE);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    const CatalogueEntry& code = DIAGNOSTIC_CATALOGUE[i];
    EXPECT_EQ(entry.title, code.title);
    EXPECT_EQ(entry.severity, severityName(code.severity)) << entry.title;
    std::string prose(code.meaning);
    if (!code.remedy.empty()) prose += " To clear it: " + std::string(code.remedy);
    EXPECT_EQ(entry.paragraph, prose) << entry.title;
    // Each message shown, as the report would meet it, finds this entry.
    for (const std::string& remark : entry.remarkLines) {
      DiagnosticNote note{remark.substr(std::string("Bemerkung ").size()), {}, true, false};
      EXPECT_EQ(findCatalogueEntry(note), &code) << entry.title << ": " << remark;
    }
    for (const std::string& console : entry.consoleLines) {
      // Past "Pozice c." and the number, where a problem's line has them.
      std::string text = console.rfind("Pozice c. 1 ", 0) == 0 ? console.substr(12) : console;
      DiagnosticNote note{{}, text, false, true};
      if (entry.remarkLines.empty()) {
        EXPECT_EQ(findCatalogueEntry(note), &code) << entry.title << ": " << console;
      }
      EXPECT_TRUE(matchesPattern(text, code.console)) << entry.title << ": " << console;
    }
  }
}

TEST(DiagnosticsDocument, PatternsMatchAnyTextWhereTheyHoldAStar) {
  struct Row { const char* text; const char* pattern; bool matches; };
  const Row rows[] = {
      {"abc", "abc", true},       {"abc", "ab", false},     {"ab", "abc", false},
      {"abc", "a*", true},        {"abc", "*c", true},      {"a", "a*", true},
      {"x (2 cerne)", "* (2 cerne)", true}, {"x (2 cerne) y", "* (2 cerne)", false},
      {"Line 5 is free (a (b)): \"x\"", "Line * is free (*): *", true},
      {"", "*", true},            {"", "", true},           {"a*b", "a*b", true},
  };
  for (const Row& row : rows) EXPECT_EQ(matchesPattern(row.text, row.pattern), row.matches) << row.text << " ~ " << row.pattern;
}

}  // namespace
}  // namespace zelmo::testing
