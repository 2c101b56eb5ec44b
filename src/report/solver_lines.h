// A problem as the solver will read it, taken back from the lines written
// for it: the report draws this, not what the record meant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelmo {

enum class PieceColour { white, black, neutral };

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
};

// Reads the lines one problem gave the output file (line ends CR LF); what
// `problem` held before is replaced.
void readSolverLines(std::string_view output, SolverProblem& problem);

}  // namespace zelmo
