#include "driver/command_line.h"

#include "record/diagnostics.h"
#include "record/run_context.h"
#include "text/bytes.h"

namespace zelmo {

namespace {
// The build's version, from the project's own (CMakeLists.txt).
constexpr std::string_view VERSION_TEXT = ZELMO_VERSION;
}  // namespace

CommandLine parseArguments(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::size_t first = 0;
  auto passEmpty = [&] {
    while (first < arguments.size() && arguments[first].empty()) ++first;
  };
  passEmpty();
  if (first < arguments.size() && arguments[first] == "--report") {
    line.hasReport = true;
    if (first + 1 < arguments.size()) line.reportName = arguments[first + 1];
    first += 2;
    passEmpty();
    // Without a report name or an input name nothing is converted.
    if (line.reportName.empty() || first >= arguments.size()) return line;
  }
  std::size_t count = arguments.size() - first;
  if (count == 0) {
    line.request = Request::usage;
    return line;
  }
  if (count == 1 && arguments[first] == "--help") line.request = Request::help;
  if (count == 1 && arguments[first] == "--version") line.request = Request::version;
  line.inputName = arguments[first];
  if (count == 1) return line;
  line.hasOutput = true;
  line.outputName = arguments[first + 1];
  for (std::size_t i = first + 2; i < arguments.size(); ++i) {
    if (i > first + 2) line.runOptions += ' ';
    line.runOptions += arguments[i];
  }
  return line;
}

void showUsage(Output& console) {
  writeText(console, "         ZELMO v");
  writeLine(console, VERSION_TEXT);
  writeLine(console, "");
  writeLine(console, "prevod INP/OUT souboru z MORDEXu do souboru pro POPEYE");
  writeLine(console, "");
  writeLine(console, "(prevadi i exokameny podle textu3,4)");
  writeLine(console, "");
  writeLine(console, "Spusteni programu:");
  writeLine(console, "");
  writeLine(console, "ZELMO file1.out file2.py");
  writeLine(console, "");
}

void showHelp(Output& console) {
  showUsage(console);
  writeLine(console, "Usage: zelmo [--report REPORT.html] INPUT OUTPUT [OPTIONS]");
  writeLine(console, "");
  writeLine(console, "Converts the MORDEX problem file INPUT into the POPEYE input file OUTPUT.");
  writeLine(console, "");
  writeLine(console, "  --report REPORT.html  also write an HTML page with a board diagram of");
  writeLine(console, "                        every problem, as POPEYE will read it, and every");
  writeLine(console, "                        diagnostic explained (only in front of the names)");
  writeLine(console, "  OPTIONS               a word of letters: AU default author \"Marvalen\",");
  writeLine(console, "                        T \"opt MaxZeit 10\", X \"opt MaxZeit 1\"");
  writeLine(console, "  --help, --version     this text; the version");
}

void showVersion(Output& console) {
  writeText(console, "zelmo ");
  writeLine(console, VERSION_TEXT);
}

void warnOfUnreadOptions(RunContext& run, std::string_view runOptions) {
  // What the conversion reads: "AU" together, and T and X anywhere.
  std::string unread = upperAsciiCopy(runOptions);
  for (std::size_t at; (at = unread.find("AU")) != std::string::npos;) unread.erase(at, 2);
  if (unread.find_first_not_of("TX ") == std::string::npos) return;
  writeConsoleNote(run, "Option word \"" + std::string(runOptions) + "\": only AU, T and X are read");
}

}  // namespace zelmo
