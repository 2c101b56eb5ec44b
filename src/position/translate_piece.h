// A piece letter and square turned into the solver's piece code: the fixed
// letters directly, every other letter through the fairy piece name that
// stands in front of its square in the problem text.
#pragma once

#include <string>
#include <string_view>

#include "driver/problem_record.h"

namespace zelmo {

// True when `text` is two characters naming a square of the problem's board.
bool isBoardSquare(std::string_view text, const ProblemRecord& record);

// The code of one of the eight fixed letters, or an empty view.
std::string_view fixedPieceCode(char letter);

// The piece code (one or two characters); "DU", with its diagnostics, when
// the texts do not say what the piece is.
std::string_view translatePiece(char letter, std::string_view square, const ProblemRecord& record,
                                RunContext& run);

}  // namespace zelmo
