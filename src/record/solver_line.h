// The writer of a problem's solver lines: the line goes to the output file,
// and its keyword and text to the listener.
#pragma once

#include <string_view>

#include "record/run_context.h"
#include "text/solver_keywords.h"
#include "text/solver_syntax.h"

namespace zelmo {

// Writes keyword + words as one line. Inline, so that the copy of a
// constant keyword takes no call.
inline void writeSolverLine(RunContext& run, SolverKeyword keyword, std::string_view words) {
  run.outputFile->writeLine(keywordText(keyword), words);
  if (run.listener != nullptr) run.listener->solverLine(keyword, words);
}

// Writes keyword + text as one line, the text cut to what the solver reads.
inline void writeTextLine(RunContext& run, SolverKeyword keyword, std::string_view text) {
  writeSolverLine(run, keyword, text.substr(0, SOLVER_TEXT_LIMIT));
}

}  // namespace zelmo
