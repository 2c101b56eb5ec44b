#include "record/diagnostics.h"

#include <string>

#include "text/bytes.h"

namespace zelmo {

namespace {

constexpr std::string_view REMARK_KEYWORD = keywordText(SolverKeyword::remark);
constexpr std::string_view CONTINUATION_MARK = "\\ ";

// "Pozice c." + the problem number in console form + text.
void writeNumberedLine(RunContext& run, std::string_view text) {
  Output& console = *run.console;
  console.writeText("Pozice c.");
  console.writeLine(consoleNumber(run.problemNumber), text);
}

// The pattern with each "*" filled by the next detail.
std::string filledText(std::string_view pattern, std::initializer_list<std::string_view> details) {
  std::string text;
  const std::string_view* detail = details.begin();
  for (std::size_t star; (star = pattern.find('*')) != std::string_view::npos; pattern.remove_prefix(star + 1)) {
    text += pattern.substr(0, star);
    if (detail != details.end()) text += *detail++;
  }
  text += pattern;
  return text;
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
