// The solver's keywords as the converter writes them, one table: the lines
// it writes begin with these, and the listeners of the conversion are told
// which of them a line had.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace zelmo {

enum class SolverKeyword {
  beginProblem,   // "Anfangproblem", the file's first line
  nextProblem,    // "WeiteresProblem", between problems
  endProblem,     // "EndeProblem", the file's last line
  listing,        // "Protokoll ", the listing file the solver writes
  remark,         // "Bemerkung ", a line the solver copies to its output
  author,         // "Autor "
  source,         // "Quelle "
  stipulation,    // "Forderung "
  pieces,         // "Steine ", before the first colour word
  white,          // "Weiss ", the colour words of the piece lines
  black,          // "Schwarz "
  neutral,        // "Neutral "
  royal,          // "Koeniglich ", before the one piece it makes royal
  holes,          // "bed Loch ", the squares that are not on the board
  condition,      // "Bedingung "
  option,         // "Option", its words each with a leading blank
  timeLimit,      // "opt MaxZeit "
};

inline constexpr std::string_view SOLVER_KEYWORDS[] = {
    "Anfangproblem", "WeiteresProblem", "EndeProblem", "Protokoll ", "Bemerkung ", "Autor ",
    "Quelle ",       "Forderung ",      "Steine ",     "Weiss ",     "Schwarz ",   "Neutral ",
    "Koeniglich ",   "bed Loch ",       "Bedingung ",  "Option",     "opt MaxZeit ",
};
static_assert(std::size(SOLVER_KEYWORDS) == static_cast<std::size_t>(SolverKeyword::timeLimit) + 1);

constexpr std::string_view keywordText(SolverKeyword keyword) {
  return SOLVER_KEYWORDS[static_cast<std::size_t>(keyword)];
}

}  // namespace zelmo
