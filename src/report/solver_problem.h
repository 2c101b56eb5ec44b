// A problem as the solver will read it, gathered from the lines written for
// it as they are written: the report draws this, not what the record meant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record/conversion_events.h"

namespace zelmo {

struct SolverPiece {
  std::string code;    // as written, "K", "CA"
  std::string square;  // as written, "e1"
  PieceColour colour = PieceColour::white;
  bool royal = false;
  // An imitator stands on the piece's square: the piece stays in the
  // solver's position and count, but the imitator is what is shown there.
  bool underImitator = false;
};

struct SolverProblem {
  std::string author;       // the texts of the "Autor ", "Quelle " and
  std::string source;       // "Forderung " lines, as written
  std::string stipulation;
  // One for each square: the piece written last for a square is the one
  // the solver keeps.
  std::vector<SolverPiece> pieces;
  std::vector<std::string> imitators;    // squares of the imitators, "e4"
  std::vector<std::string> holes;        // squares of the "bed Loch " line
  std::vector<std::string> optionLines;  // "Option ..." and "opt ..." lines, whole
  std::vector<std::string> conditionLines;  // "Bedingung ..." lines, whole

  // Emptied for the next problem, in the storage of the one before.
  void clear();
  // Takes in one solver line's keyword and text, or one piece.
  void addLine(SolverKeyword keyword, std::string_view text);
  void addPiece(const WrittenPiece& piece);
  // Once every line is in: only the last piece of each square stays, and
  // the pieces under an imitator are marked.
  void settle();
};

}  // namespace zelmo
