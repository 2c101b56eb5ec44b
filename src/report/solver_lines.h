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
};

struct SolverProblem {
  std::string author;       // the texts of the "Autor ", "Quelle " and
  std::string source;       // "Forderung " lines, as written
  std::string stipulation;
  std::vector<SolverPiece> pieces;
  std::vector<std::string> holes;        // squares of the "bed Loch " line
  std::vector<std::string> optionLines;  // "Option ..." and "opt ..." lines, whole
  std::vector<std::string> conditionLines;  // "Bedingung ..." lines, whole
};

// Reads the lines one problem gave the output file (line ends CR LF); what
// `problem` held before is replaced.
void readSolverLines(std::string_view output, SolverProblem& problem);

}  // namespace zelmo
