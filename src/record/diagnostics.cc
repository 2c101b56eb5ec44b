#include "record/diagnostics.h"

#include <charconv>
#include <string>

namespace zelmo {

namespace {

constexpr std::string_view REMARK_KEYWORD = keywordText(SolverKeyword::remark);
constexpr std::string_view CONTINUATION_MARK = "\\ ";

// "Pozice c." + the problem number in console form + text: a negative
// number keeps its sign where the blank would stand.
void writeNumberedLine(RunContext& run, std::string_view text) {
  Output& console = *run.console;
  console.writeText("Pozice c.");
  long number = run.problemNumber;
  char digits[24];
  unsigned long magnitude =
      number < 0 ? 0ul - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
  char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  console.writeText(number < 0 ? "-" : " ");
  console.writeText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  console.writeLine(" ", text);
}

}  // namespace

void writeWrappedRemark(RunContext& run, std::string_view text, bool continuation) {
  if (text.empty()) return;
  Output& out = *run.outputFile;
  // The keyword with the continuation mark, so that a remark line is one write.
  static const std::string continued = std::string(REMARK_KEYWORD) + std::string(CONTINUATION_MARK);
  std::string_view keyword = continuation ? std::string_view(continued) : REMARK_KEYWORD;
  while (text.size() > REMARK_WIDTH) {
    out.writeLine(keyword, text.substr(0, REMARK_WIDTH));
    keyword = continued;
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

std::string filledText(std::string_view pattern, std::initializer_list<std::string_view> details) {
  std::string text;
  const std::string_view* detail = details.begin();
  for (char c : pattern) {
    if (c != '*') {
      text += c;
    } else if (detail != details.end()) {
      text += *detail++;
    }
  }
  return text;
}

void raiseDiagnostic(RunContext& run, Diagnostic id, std::initializer_list<std::string_view> details) {
  const DiagnosticEntry& entry = entryOf(id);
  std::string remark = filledText(entry.remark, details);
  std::string console = filledText(entry.console, details);
  if (!entry.remark.empty()) writeRemark(run, remark);
  if (!entry.console.empty()) {
    if (entry.consoleForm == ConsoleForm::numbered)
      writeNumberedLine(run, console);
    else
      run.console->writeLine(console);
  }
  if (run.listener != nullptr) run.listener->diagnostic({id, remark, console});
}

}  // namespace zelmo
