// The position lines: "Steine Weiss ", "Steine Schwarz ", "Steine Neutral "
// and the holes of a board smaller than the solver's.
#pragma once

#include "position/position_work.h"
#include "record/problem_record.h"

namespace zelmo {

// Writes the piece lines and the holes line, and sets the problem's king
// flags for the option step. `shortcuts` lets a fixed piece alone on its
// square skip the general steps; the result is the same without them.
void writePosition(Problem& problem, PositionWork& work, RunContext& run, bool shortcuts = true);

}  // namespace zelmo
