// The solving options: the "Option" line and the time-limit lines.
#pragma once

#include "record/problem_record.h"

namespace zelmo {

// Completes the option words from the king flags, the parameter letters, the
// stipulation and the problem text, with the remarks on what disagrees, and
// writes the "Option" line.
void writeOptionLine(Problem& problem, RunContext& run);
// "opt MaxZeit 10" for the run option T, then "opt MaxZeit 1" for X.
void writeTimeLimitLines(RunContext& run);

}  // namespace zelmo
