// The colour class and the royal flag of the piece on a square, from every
// piece that either piece line puts on that square.
#pragma once

#include <string_view>

#include "position/held_diagnostics.h"
#include "record/problem_record.h"

namespace zelmo {

enum class ColourClass { white, black, neutral };

struct PieceClass {
  ColourClass colourClass = ColourClass::white;
  bool royal = false;
};

// The symbol a piece letter stands for, the same for both cases of a letter
// and different for different letters; -1 marks a letter that is no piece.
int fontCode(char letter);

// Scans both piece lines for `square` (two bytes); holds in `held` the
// reports of bad letters, of doubly used squares and of a royal piece the
// texts do not announce. The class and the reports depend only on the
// square and the record.
PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, HeldDiagnostics& held);

}  // namespace zelmo
