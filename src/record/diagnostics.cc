#include "record/diagnostics.h"

#include <charconv>
#include <string>

#include "text/bytes.h"

namespace zelmo {

namespace {
constexpr std::string_view REMARK_KEYWORD = "Bemerkung ";
// The keyword with the continuation mark, so that a remark line is one write.
constexpr std::string_view CONTINUED_REMARK = "Bemerkung \\ ";
}  // namespace

void writeWrappedRemark(RunContext& run, std::string_view text, bool continuation) {
  if (text.empty()) return;
  Output& out = *run.outputFile;
  std::string_view keyword = continuation ? CONTINUED_REMARK : REMARK_KEYWORD;
  while (text.size() > REMARK_WIDTH) {
    out.writeLine(keyword, text.substr(0, REMARK_WIDTH));
    keyword = CONTINUED_REMARK;
    text.remove_prefix(REMARK_WIDTH);
  }
  out.writeLine(keyword, text);
}

void writeRemark(RunContext& run, std::string_view text) {
  if (text.size() > SOLVER_TEXT_LIMIT) {
    writeWrappedRemark(run, text);
    return;
  }
  run.outputFile->writeLine(REMARK_KEYWORD, text);
}

namespace {

// Writes "Bemerkung " + text + detail as writeRemark writes the whole.
void writeRemark(RunContext& run, std::string_view text, std::string_view detail) {
  if (text.size() + detail.size() > SOLVER_TEXT_LIMIT) {
    writeWrappedRemark(run, std::string(text) + std::string(detail));
    return;
  }
  run.outputFile->writeText(REMARK_KEYWORD);
  run.outputFile->writeLine(text, detail);
}

// "Pozice c." + the problem number in console form (consoleNumber) + text +
// detail, the number written without building a string.
void printDiagnostic(RunContext& run, std::string_view text, std::string_view detail = {}) {
  Output& console = *run.console;
  console.writeText("Pozice c.");
  long number = run.problemNumber;
  char digits[24];
  unsigned long magnitude =
      number < 0 ? 0ul - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
  char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  console.writeText(number < 0 ? "-" : " ");
  console.writeText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  console.writeText(" ");
  console.writeLine(text, detail);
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

void reportFault(RunContext& run, std::string_view remark, std::string_view console, std::string_view detail) {
  writeRemark(run, remark, detail);
  printDiagnostic(run, console, detail);
  if (run.notes != nullptr)
    note(run, std::string(remark) + std::string(detail), true, std::string(console) + std::string(detail), true);
}

void writeConsoleNote(RunContext& run, std::string_view line) {
  run.console->writeLine(line);
  note(run, {}, false, line, true);
}

}  // namespace zelmo
