// The writer of a problem's solver lines: the line goes to the output file,
// and its keyword and text to the listener.
#pragma once

#include <string_view>

#include "record/run_context.h"
#include "text/solver_keywords.h"

namespace zelmo {

// Writes keyword + words as one line.
void writeSolverLine(RunContext& run, SolverKeyword keyword, std::string_view words);
// Writes keyword + text as one line, the text cut to what the solver reads.
void writeTextLine(RunContext& run, SolverKeyword keyword, std::string_view text);

}  // namespace zelmo
