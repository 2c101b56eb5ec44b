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

void writeKeywordLine(RunContext& run, std::string_view keyword, std::string_view text) {
  writeLine(*run.outputFile, keyword, head(text, SOLVER_TEXT_LIMIT));
}

void writeDiagnostic(RunContext& run, std::string_view text) {
  Output& console = *run.console;
  writeText(console, "Pozice c.");
  writeText(console, consoleNumber(run.problemNumber));
  writeLine(console, text);
}

void reportFault(RunContext& run, std::string_view remark, std::string_view console) {
  writeRemark(run, remark);
  writeDiagnostic(run, console);
}

}  // namespace zelmo
