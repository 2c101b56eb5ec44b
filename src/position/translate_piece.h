// A piece letter and square turned into the solver's piece code: the fixed
// letters directly, every other letter through the fairy piece name that
// stands in front of its square in the problem text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "position/held_diagnostics.h"
#include "record/problem_record.h"

namespace zelmo {

// True when `text` is two characters naming a square of the problem's board.
bool isBoardSquare(std::string_view text, const ProblemRecord& record);

// The solver's code of each of the eight fixed letters, by the letter's
// byte; 0 for every other byte.
inline constexpr std::array<char, 256> FIXED_PIECE_CODES = [] {
  std::array<char, 256> codes{};
  const char letters[] = "KDVSJPCT";
  const char solverCodes[] = "KDTLSBGN";
  for (int i = 0; i < 8; ++i) codes[static_cast<unsigned char>(letters[i])] = solverCodes[i];
  return codes;
}();

// The code of one of the eight fixed letters, or an empty view.
constexpr std::string_view fixedPieceCode(char letter) {
  const char& code = FIXED_PIECE_CODES[static_cast<unsigned char>(letter)];
  return code == '\0' ? std::string_view() : std::string_view(&code, 1);
}

// The piece code (one or two characters); "DU", with its diagnostics, when
// the texts do not say what the piece is. The diagnostics are held in
// `held`, in the order they arise. The code and the diagnostics depend only
// on the letter, the square and the record.
std::string_view translatePiece(char letter, std::string_view square, const ProblemRecord& record,
                                HeldDiagnostics& held);

}  // namespace zelmo
