// The colour class and the royal flag of the piece on a square, from every
// piece that either piece line puts on that square.
#pragma once

#include <string_view>

#include "driver/problem_record.h"

namespace zelmo {

enum class ColourClass { white, black, neutral };

struct PieceClass {
  ColourClass colourClass = ColourClass::white;
  bool royal = false;
};

// The font table's number for a piece letter; -1 marks a bad letter.
int fontCode(char letter);

// Fills `keys` for the problem's piece lines, so that the scan for one square
// compares numbers.
void collectSquareKeys(const ProblemRecord& record, SquareKeys& keys);
// True when exactly one group of both lines stands on `square`.
inline bool aloneOnSquare(std::string_view square, const SquareKeys& keys) {
  if (square.size() != 2) return false;
  return keys.uses[static_cast<unsigned char>(square[0]) << 8 | static_cast<unsigned char>(square[1])] == 1;
}

// Scans both piece lines for `square`; reports bad letters and doubly used
// squares on the console and a royal piece the texts do not announce.
PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, const SquareKeys& keys,
                         RunContext& run);
PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, RunContext& run);
// The same result for the one group on a square that no other group uses:
// its own line's class, royal as a first group other than "K".
PieceClass classifyLonePiece(char letter, bool firstGroup, ColourClass line, const ProblemRecord& record,
                             RunContext& run);

}  // namespace zelmo
