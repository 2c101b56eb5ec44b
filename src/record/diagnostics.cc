#include "record/diagnostics.h"

#include <string>

#include "text/bytes.h"

namespace zelmo {

namespace {
constexpr std::string_view REMARK_KEYWORD = "Bemerkung ";
constexpr std::string_view CONTINUATION_PREFIX = "\\ ";
}  // namespace

void writeWrappedRemark(RunContext& run, std::string_view text, bool continuation) {
  if (text.empty()) return;
  Output& out = *run.outputFile;
  std::string_view prefix = continuation ? CONTINUATION_PREFIX : std::string_view();
  while (text.size() > REMARK_WIDTH) {
    writeText(out, REMARK_KEYWORD);
    writeText(out, prefix);
    writeLine(out, text.substr(0, REMARK_WIDTH));
    prefix = CONTINUATION_PREFIX;
    text.remove_prefix(REMARK_WIDTH);
  }
  writeText(out, REMARK_KEYWORD);
  writeText(out, prefix);
  writeLine(out, text);
}

void writeRemark(RunContext& run, std::string_view text) {
  if (text.size() > SOLVER_TEXT_LIMIT) {
    writeWrappedRemark(run, text);
    return;
  }
  writeLine(*run.outputFile, REMARK_KEYWORD, text);
}


namespace {

void printDiagnostic(RunContext& run, std::string_view text) {
  Output& console = *run.console;
  writeText(console, "Pozice c.");
  writeText(console, consoleNumber(run.problemNumber));
  writeLine(console, text);
}

void note(RunContext& run, std::string_view remark, bool hasRemark, std::string_view console,
          bool hasConsole) {
  if (run.notes == nullptr) return;
  run.notes->diagnostics.push_back({std::string(remark), std::string(console), hasRemark, hasConsole});
}

}  // namespace

void writeDiagnostic(RunContext& run, std::string_view text) {
  printDiagnostic(run, text);
  note(run, {}, false, text, true);
}

void reportRemark(RunContext& run, std::string_view remark) {
  writeRemark(run, remark);
  note(run, remark, true, {}, false);
}

void reportFault(RunContext& run, std::string_view remark, std::string_view console) {
  writeRemark(run, remark);
  printDiagnostic(run, console);
  note(run, remark, true, console, true);
}

void writeConsoleNote(RunContext& run, std::string_view line) {
  writeLine(*run.console, line);
  note(run, {}, false, line, true);
}

}  // namespace zelmo
