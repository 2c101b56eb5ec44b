#include "report/board_diagram.h"

#include <algorithm>

#include "report/piece_key.h"
#include "text/html_text.h"

namespace zelmo {

namespace {

// The diagram's units: a square is 45 wide; the rank labels stand left of
// the board, the file labels under it.
constexpr int SQUARE = 45;
constexpr int LEFT = 18;
constexpr int TOP = 4;
constexpr int RIGHT = 4;
constexpr int BOTTOM = 18;

// Chess pieces drawn for this page, in a 45 by 45 square, filled and
// outlined by the colour class of the element that uses them; `d` marks
// inner lines, drawn in the contrasting colour.
constexpr std::string_view PIECE_SYMBOLS =
    "<symbol id=\"pB\" viewBox=\"0 0 45 45\"><circle cx=\"22.5\" cy=\"13\" r=\"5\"/>"
    "<path d=\"M17 19h11l3 14H14z\"/><rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    "<symbol id=\"pT\" viewBox=\"0 0 45 45\"><path d=\"M11 9h5v3h3V9h7v3h3V9h5v8H11z\"/>"
    "<path d=\"M14 17h17v16H14z\"/><rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    "<symbol id=\"pL\" viewBox=\"0 0 45 45\"><circle cx=\"22.5\" cy=\"7\" r=\"2.5\"/>"
    "<path d=\"M22.5 9.5C15 15 13 22 16 28h13c3-6 1-13-6.5-18.5z\"/>"
    "<path class=\"d\" d=\"M22.5 15v8M18.5 19h8\"/><rect x=\"14\" y=\"28\" width=\"17\" height=\"5\"/>"
    "<rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    "<symbol id=\"pS\" viewBox=\"0 0 45 45\">"
    "<path d=\"M14 33c0-7 5-10 7-13-3 1-7 3-9 1s2-8 6-10l1-4 3 3c7 0 12 7 11 23z\"/>"
    "<circle class=\"d\" cx=\"18\" cy=\"14\" r=\"1\"/>"
    "<rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    "<symbol id=\"pD\" viewBox=\"0 0 45 45\">"
    "<path d=\"M12 29 9 13l6 9 1-13 5 12 1.5-14 1.5 14 5-12 1 13 6-9-3 16z\"/>"
    "<circle cx=\"9\" cy=\"12\" r=\"2\"/><circle cx=\"16\" cy=\"8.5\" r=\"2\"/>"
    "<circle cx=\"22.5\" cy=\"6.5\" r=\"2\"/><circle cx=\"29\" cy=\"8.5\" r=\"2\"/>"
    "<circle cx=\"36\" cy=\"12\" r=\"2\"/><rect x=\"12\" y=\"28\" width=\"21\" height=\"5\"/>"
    "<rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    "<symbol id=\"pK\" viewBox=\"0 0 45 45\"><path d=\"M21 3h3v4h3v3h-3v5h-3v-5h-3V7h3z\"/>"
    "<path d=\"M12 29c-5-8 2-14 7-10l3.5-4 3.5 4c5-4 12 2 7 10z\"/>"
    "<rect x=\"12\" y=\"28\" width=\"21\" height=\"5\"/>"
    "<rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n";

void appendNumber(std::string& out, int number) { out += std::to_string(number); }

// The 8 by 8 board with its labels, the usual case, defined once.
void appendBoardBackground(std::string& out, int columns, int rows) {
  out += "<rect class=\"sq\" x=\"";
  appendNumber(out, LEFT);
  out += "\" y=\"";
  appendNumber(out, TOP);
  out += "\" width=\"";
  appendNumber(out, columns * SQUARE);
  out += "\" height=\"";
  appendNumber(out, rows * SQUARE);
  // The pattern starts with a light square at its top left; a board whose
  // top left square is dark (an odd number of rows) gets the other one.
  out += rows % 2 == 0 ? "\" fill=\"url(#squares)\"/>" : "\" fill=\"url(#squares-odd)\"/>";
  for (int column = 1; column <= columns; ++column) {
    out += "<text class=\"label\" x=\"";
    appendNumber(out, LEFT + (column - 1) * SQUARE + SQUARE / 2);
    out += "\" y=\"";
    appendNumber(out, TOP + rows * SQUARE + 14);
    out += "\">";
    // Files past "z" never occur: a board is at most 10 wide.
    out += static_cast<char>('a' + column - 1);
    out += "</text>";
  }
  for (int row = 1; row <= rows; ++row) {
    out += "<text class=\"label\" x=\"9\" y=\"";
    appendNumber(out, TOP + (rows - row) * SQUARE + SQUARE / 2 + 5);
    out += "\">";
    appendNumber(out, row);
    out += "</text>";
  }
}

// Column and row (from 1) of a square written as "e1"; 0 when it is none.
int columnOf(std::string_view square) {
  if (square.size() != 2 || square[0] < 'a' || square[0] > 'z') return 0;
  return square[0] - 'a' + 1;
}
int rowOf(std::string_view square) {
  if (square.size() != 2 || square[1] < '1' || square[1] > '9') return 0;
  return square[1] - '0';
}

void appendTranslate(std::string& out, std::string_view square, int rows) {
  out += " transform=\"translate(";
  appendNumber(out, LEFT + (columnOf(square) - 1) * SQUARE);
  out += ' ';
  appendNumber(out, TOP + (rows - rowOf(square)) * SQUARE);
  out += ")\"";
}

// A drawing in the colour class of the piece; a neutral one is the white
// drawing with the black one over its right half.
void appendColoured(std::string& out, std::string_view drawing, PieceColour colour) {
  auto one = [&](std::string_view colourClass, bool rightHalf) {
    out += '<';
    out += drawing;
    out += " class=\"";
    out += colourClass;
    out += rightHalf ? "\" clip-path=\"url(#right-half)\"/>" : "\"/>";
  };
  if (colour == PieceColour::black) {
    one("b", false);
  } else {
    one("w", false);
    if (colour == PieceColour::neutral) one("b", true);
  }
}

void appendPiece(std::string& out, const SolverPiece& piece, int rows) {
  out += "<g class=\"piece\"";
  appendTranslate(out, piece.square, rows);
  out += " data-square=\"";
  appendHtmlText(out, piece.square);
  out += "\" data-colour=\"";
  out += colourName(piece.colour);
  out += "\" data-code=\"";
  appendHtmlText(out, piece.code);
  out += '"';
  if (piece.royal) out += " data-royal=\"yes\"";
  out += '>';
  if (isOrthodoxCode(piece.code)) {
    std::string use = "use width=\"45\" height=\"45\" href=\"#p";
    use += piece.code;
    use += '"';
    appendColoured(out, use, piece.colour);
  } else {
    // A fairy piece shows its code, with its name as the tooltip.
    out += "<title>";
    out += colourName(piece.colour);
    out += ' ';
    const std::string& name = pieceNameOf(piece.code);
    appendHtmlUtf8(out, name.empty() ? "piece" : name);
    out += " (";
    appendHtmlText(out, piece.code);
    out += ") ";
    appendHtmlText(out, piece.square);
    if (piece.royal) out += ", royal";
    out += "</title>";
    appendColoured(out, "circle cx=\"22.5\" cy=\"22.5\" r=\"17\"", piece.colour);
    out += "<text class=\"code ";
    out += colourName(piece.colour);
    out += "\" x=\"22.5\" y=\"28\">";
    appendHtmlText(out, piece.code);
    out += "</text>";
  }
  if (piece.royal) out += "<circle class=\"royal\" cx=\"39\" cy=\"6\" r=\"4.5\"/>";
  out += "</g>";
}

void appendHole(std::string& out, const std::string& square, int rows) {
  out += "<rect class=\"hole\" width=\"45\" height=\"45\"";
  appendTranslate(out, square, rows);
  out += " data-hole=\"";
  appendHtmlText(out, square);
  out += "\"/>";
}

}  // namespace

std::string_view colourName(PieceColour colour) {
  switch (colour) {
    case PieceColour::white: return "white";
    case PieceColour::black: return "black";
    case PieceColour::neutral: return "neutral";
  }
  return "white";
}

void appendDiagramDefinitions(std::string& out) {
  out += "<svg class=\"definitions\" width=\"0\" height=\"0\" aria-hidden=\"true\"><defs>\n";
  auto pattern = [&out](std::string_view id, std::string_view first, std::string_view second) {
    out += "<pattern id=\"";
    out += id;
    out += "\" x=\"18\" y=\"4\" width=\"90\" height=\"90\" patternUnits=\"userSpaceOnUse\">";
    out += "<rect width=\"90\" height=\"90\" class=\"";
    out += first;
    out += "\"/><rect x=\"45\" width=\"45\" height=\"45\" class=\"";
    out += second;
    out += "\"/><rect y=\"45\" width=\"45\" height=\"45\" class=\"";
    out += second;
    out += "\"/></pattern>\n";
  };
  pattern("squares", "light", "dark");
  pattern("squares-odd", "dark", "light");
  out += "<clipPath id=\"right-half\"><rect x=\"22.5\" width=\"22.5\" height=\"45\"/></clipPath>\n";
  out += PIECE_SYMBOLS;
  out += "<symbol id=\"board-8x8\">";
  appendBoardBackground(out, 8, 8);
  out += "</symbol>\n</defs></svg>\n";
}

void appendBoardDiagram(std::string& out, const SolverProblem& problem, int columns, int rows) {
  // The solver's lines decide what is drawn: a square they name lies on
  // the drawing even where the size line's board ends (the holes of a
  // small board lie beyond it).
  int drawnColumns = std::max(columns, 1);
  int drawnRows = std::max(rows, 1);
  auto widen = [&](const std::string& square) {
    drawnColumns = std::max(drawnColumns, columnOf(square));
    drawnRows = std::max(drawnRows, rowOf(square));
  };
  for (const SolverPiece& piece : problem.pieces) widen(piece.square);
  for (const std::string& hole : problem.holes) widen(hole);
  int width = LEFT + drawnColumns * SQUARE + RIGHT;
  int height = TOP + drawnRows * SQUARE + BOTTOM;
  out += "<svg class=\"board\" data-columns=\"";
  appendNumber(out, columns);
  out += "\" data-rows=\"";
  appendNumber(out, rows);
  out += "\" viewBox=\"0 0 ";
  appendNumber(out, width);
  out += ' ';
  appendNumber(out, height);
  out += "\" width=\"";
  appendNumber(out, width * 2 / 3);
  out += "\" height=\"";
  appendNumber(out, height * 2 / 3);
  out += "\" role=\"img\" aria-label=\"board ";
  appendNumber(out, columns);
  out += " by ";
  appendNumber(out, rows);
  out += "\">";
  if (drawnColumns == 8 && drawnRows == 8) {
    out += "<use href=\"#board-8x8\"/>";
  } else {
    appendBoardBackground(out, drawnColumns, drawnRows);
  }
  for (const std::string& hole : problem.holes)
    if (columnOf(hole) > 0 && rowOf(hole) > 0) appendHole(out, hole, drawnRows);
  for (const SolverPiece& piece : problem.pieces)
    if (columnOf(piece.square) > 0 && rowOf(piece.square) > 0) appendPiece(out, piece, drawnRows);
  // The frame shows the record's own board, from a1.
  out += "<rect class=\"frame\" x=\"";
  appendNumber(out, LEFT);
  out += "\" y=\"";
  appendNumber(out, TOP + (drawnRows - std::max(rows, 1)) * SQUARE);
  out += "\" width=\"";
  appendNumber(out, std::max(columns, 1) * SQUARE);
  out += "\" height=\"";
  appendNumber(out, std::max(rows, 1) * SQUARE);
  out += "\"/></svg>";
}

}  // namespace zelmo
