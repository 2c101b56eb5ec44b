// The board diagram of a problem as an inline SVG: the squares, labels,
// holes as removed squares, and every piece as one element that carries
// its square, colour and code. The piece drawings are defined once per
// page and reused by every diagram.
#pragma once

#include <string>

#include "report/solver_problem.h"

namespace zelmo {

// The style rules that place pieces on the usual board; once, in the head.
void appendDiagramStyle(std::string& out);
// The drawings every diagram uses; once, before the first diagram.
void appendDiagramDefinitions(std::string& out);
// The diagram of a board of `columns` by `rows` (the record's size), drawn
// large enough for every piece and hole the solver's lines name.
void appendBoardDiagram(std::string& out, const SolverProblem& problem, int columns, int rows);
std::string_view colourName(PieceColour colour);

}  // namespace zelmo
