// The stipulation in the solver's notation and its "Forderung " line.
#pragma once

#include "record/problem_record.h"

namespace zelmo {

// Rewrites `stipulation` in place, starts the problem's option words afresh
// (with " Satzspiel" for set play) and writes the "Forderung " line, after
// the remark for a stipulation without a goal the solver can take, or the
// warning for one the solver will not solve.
void convertStipulation(Problem& problem, RunContext& run);

}  // namespace zelmo
