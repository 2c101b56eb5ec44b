// How the solver reads the text of a "Forderung " line: the play forms,
// goals and move counts it takes, and how long a play it solves.
#pragma once

#include <string_view>

namespace zelmo {

enum class SolverReading {
  played,   // read whole and solved as written
  misread,  // refused, skipped as too long, or not read whole
  fatal,    // the solver may crash on it, losing every later problem too
};

// What the solver makes of the stipulation text, read as it reads it: one
// word of an optional "exact-", introductory series moves "m->", a play
// form, a goal and a move count; the count stands in the next word when the
// first ends at the goal. Nothing else may follow what it reads.
SolverReading readAsSolver(std::string_view text);

inline bool solverPlays(std::string_view text) { return readAsSolver(text) == SolverReading::played; }

}  // namespace zelmo
