#include "record/solver_line.h"

#include "text/solver_syntax.h"

namespace zelmo {

void writeSolverLine(RunContext& run, SolverKeyword keyword, std::string_view words) {
  run.outputFile->writeLine(keywordText(keyword), words);
  if (run.listener != nullptr) run.listener->solverLine(keyword, words);
}

void writeTextLine(RunContext& run, SolverKeyword keyword, std::string_view text) {
  writeSolverLine(run, keyword, text.substr(0, SOLVER_TEXT_LIMIT));
}

}  // namespace zelmo
