// A piece letter and square turned into the solver's piece code: the fixed
// letters directly, every other letter through the fairy piece name that
// stands in front of its square in the problem text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "record/problem_record.h"
#include "position/square_index.h"

namespace zelmo {

// True when `text` is two characters naming a square of the problem's board.
bool isBoardSquare(std::string_view text, const ProblemRecord& record);

// The code of one of the eight fixed letters, or an empty view.
constexpr std::string_view fixedPieceCode(char letter) {
  switch (letter) {
    case 'K': return "K";
    case 'D': return "D";
    case 'V': return "T";
    case 'S': return "L";
    case 'J': return "S";
    case 'P': return "B";
    case 'C': return "G";
    case 'T': return "N";
    default: return {};
  }
}

// The same codes by the letter's byte, 0 for a letter of no fixed piece: one
// lookup in place of the comparisons, for the plain pieces' shortcut.
inline constexpr std::array<char, 256> FIXED_PIECE_CODES = [] {
  std::array<char, 256> codes{};
  for (int byte = 0; byte < 256; ++byte) {
    std::string_view code = fixedPieceCode(static_cast<char>(byte));
    codes[static_cast<std::size_t>(byte)] = code.empty() ? '\0' : code[0];
  }
  return codes;
}();

// The piece code (one or two characters); "DU", with its diagnostics, when
// the texts do not say what the piece is.
std::string_view translatePiece(char letter, std::string_view square, const ProblemRecord& record,
                                RunContext& run);
// The same by one walk over the text's bytes from the front to the square
// and back to the piece name, for the short texts of most problems.
std::string_view translatePieceByOneWalk(char letter, std::string_view square, const ProblemRecord& record,
                                         RunContext& run);
// The same, with the square search and the walk to the name taken from an
// index of the problem's text, built on the first call: the same code and
// reports, in time linear in the text for all the pieces together.
std::string_view translatePiece(char letter, std::string_view square, const ProblemRecord& record,
                                SquareIndex& index, RunContext& run);

}  // namespace zelmo
