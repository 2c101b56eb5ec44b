// The stipulations the solver's input reader takes: an optional "exact-",
// an optional count of introductory moves ("2->"), a play prefix, a goal
// and a move count, as its reader tries them. A word the goal check lets
// through may still be one the solver does not know; it then skips the
// problem.
#pragma once

#include <string_view>

namespace zelmo {

bool solverReadsStipulation(std::string_view word);

}  // namespace zelmo
