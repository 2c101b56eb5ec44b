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

// Chess pieces drawn for this page in a 45 by 45 square, filled and
// outlined by the colour class of the element that uses them; `d` marks
// inner lines, drawn in the contrasting colour.
constexpr std::string_view PIECE_SHAPES =
    "<symbol id=\"pB\"><circle cx=\"22.5\" cy=\"13\" r=\"5\"/>"
    "<path d=\"M17 19h11l3 14H14z\"/><rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    "<symbol id=\"pT\"><path d=\"M11 9h5v3h3V9h7v3h3V9h5v8H11z\"/>"
    "<path d=\"M14 17h17v16H14z\"/><rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    "<symbol id=\"pL\"><circle cx=\"22.5\" cy=\"7\" r=\"2.5\"/>"
    "<path d=\"M22.5 9.5C15 15 13 22 16 28h13c3-6 1-13-6.5-18.5z\"/>"
    "<path class=\"d\" d=\"M22.5 15v8M18.5 19h8\"/><rect x=\"14\" y=\"28\" width=\"17\" height=\"5\"/>"
    "<rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    "<symbol id=\"pS\">"
    "<path d=\"M14 33c0-7 5-10 7-13-3 1-7 3-9 1s2-8 6-10l1-4 3 3c7 0 12 7 11 23z\"/>"
    "<circle class=\"d\" cx=\"18\" cy=\"14\" r=\"1\"/>"
    "<rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    "<symbol id=\"pD\">"
    "<path d=\"M12 29 9 13l6 9 1-13 5 12 1.5-14 1.5 14 5-12 1 13 6-9-3 16z\"/>"
    "<circle cx=\"9\" cy=\"12\" r=\"2\"/><circle cx=\"16\" cy=\"8.5\" r=\"2\"/>"
    "<circle cx=\"22.5\" cy=\"6.5\" r=\"2\"/><circle cx=\"29\" cy=\"8.5\" r=\"2\"/>"
    "<circle cx=\"36\" cy=\"12\" r=\"2\"/><rect x=\"12\" y=\"28\" width=\"21\" height=\"5\"/>"
    "<rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    "<symbol id=\"pK\"><path d=\"M21 3h3v4h3v3h-3v5h-3v-5h-3V7h3z\"/>"
    "<path d=\"M12 29c-5-8 2-14 7-10l3.5-4 3.5 4c5-4 12 2 7 10z\"/>"
    "<rect x=\"12\" y=\"28\" width=\"21\" height=\"5\"/>"
    "<rect x=\"10\" y=\"33\" width=\"25\" height=\"5\" rx=\"1\"/></symbol>\n"
    // The disc a fairy piece's code is written on.
    "<symbol id=\"pF\"><circle cx=\"22.5\" cy=\"22.5\" r=\"17\"/></symbol>\n"
    // The imitator's disc, in a colour of neither side.
    "<symbol id=\"imitator\"><circle class=\"imitator\" cx=\"22.5\" cy=\"22.5\" r=\"17\"/></symbol>\n"
    "<symbol id=\"royal\"><circle class=\"royal\" cx=\"39\" cy=\"6\" r=\"4.5\"/></symbol>\n"
    "<symbol id=\"hole\"><rect class=\"hole\" width=\"45\" height=\"45\"/></symbol>\n";

// The shapes of the pieces, each with its three colourings: "wK", "bK" and
// "nK" (neutral: the white shape with the black one over its right half).
constexpr std::string_view SHAPE_LETTERS = "KDTLSBF";

int squareLeft(int column) { return LEFT + (column - 1) * SQUARE; }
int squareTop(int row, int rows) { return TOP + (rows - row) * SQUARE; }

// The squares and labels of a board drawn `columns` by `rows`, and the
// frame of the record's own board, from a1.
void appendBoardBackground(std::string& out, int columns, int rows, int ownColumns, int ownRows) {
  out += "<rect x=\"";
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
    appendNumber(out, squareLeft(column) + SQUARE / 2);
    out += "\" y=\"";
    appendNumber(out, TOP + rows * SQUARE + 14);
    out += "\">";
    // Files past "z" never occur: a board is at most 10 wide.
    out += static_cast<char>('a' + column - 1);
    out += "</text>";
  }
  for (int row = 1; row <= rows; ++row) {
    out += "<text class=\"label\" x=\"9\" y=\"";
    appendNumber(out, squareTop(row, rows) + SQUARE / 2 + 5);
    out += "\">";
    appendNumber(out, row);
    out += "</text>";
  }
  out += "<rect class=\"frame\" x=\"";
  appendNumber(out, LEFT);
  out += "\" y=\"";
  appendNumber(out, squareTop(ownRows, rows));
  out += "\" width=\"";
  appendNumber(out, ownColumns * SQUARE);
  out += "\" height=\"";
  appendNumber(out, ownRows * SQUARE);
  out += "\"/>";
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

// The usual drawing, eight rows high, places its pieces and holes by the
// style sheet's rules for their squares; any other gives each its place.
constexpr int USUAL_ROWS = 8;
constexpr int MOST_COLUMNS = 10;

void appendPlace(std::string& out, std::string_view square, int rows) {
  if (rows == USUAL_ROWS) return;
  out += " transform=\"translate(";
  appendNumber(out, squareLeft(columnOf(square)));
  out += ' ';
  appendNumber(out, squareTop(rowOf(square), rows));
  out += ")\"";
}

void appendPieceData(std::string& out, const SolverPiece& piece) {
  out += " data-square=\"";
  appendHtmlText(out, piece.square);
  out += "\" data-colour=\"";
  out += colourName(piece.colour);
  out += "\" data-code=\"";
  appendHtmlText(out, piece.code);
  out += '"';
  if (piece.royal) out += " data-royal=\"yes\"";
}

// "wK", "bK", "nK": the drawing of the shape in the colour.
void appendShapeStart(std::string& out, char shape, PieceColour colour) {
  out += "<use href=\"#";
  out += colourName(colour)[0];
  out += shape;
  out += '"';
}

void appendShape(std::string& out, char shape, PieceColour colour) {
  appendShapeStart(out, shape, colour);
  out += "/>";
}

void appendPiece(std::string& out, const SolverPiece& piece, int rows) {
  bool orthodox = isOrthodoxCode(piece.code);
  if (orthodox && !piece.royal) {
    // The common case: one element, drawn and placed by the page's rules.
    appendShapeStart(out, piece.code[0], piece.colour);
    appendPieceData(out, piece);
    appendPlace(out, piece.square, rows);
    out += "/>";
    return;
  }
  out += "<g";
  appendPieceData(out, piece);
  appendPlace(out, piece.square, rows);
  out += '>';
  if (orthodox) {
    appendShape(out, piece.code[0], piece.colour);
  } else {
    // A fairy piece shows its code, with its name as the tooltip.
    out += "<title>";
    const std::string& name = pieceNameOf(piece.code);
    appendHtmlUtf8(out, name.empty() ? "piece unknown to zelmo" : name);
    out += "</title>";
    appendShape(out, 'F', piece.colour);
    out += "<text x=\"22.5\" y=\"28\">";
    appendHtmlText(out, piece.code);
    out += "</text>";
  }
  if (piece.royal) out += "<use href=\"#royal\"/>";
  out += "</g>";
}

// The imitator as an "I" disc on its square, placed by its own transform
// on every board: it covers whatever piece shares the square.
void appendImitator(std::string& out, const std::string& square, int rows) {
  out += "<g data-imitator=\"";
  appendHtmlText(out, square);
  out += "\" transform=\"translate(";
  appendNumber(out, squareLeft(columnOf(square)));
  out += ' ';
  appendNumber(out, squareTop(rowOf(square), rows));
  out += ")\"><title>Imitator</title><use href=\"#imitator\"/><text x=\"22.5\" y=\"28\">I</text></g>";
}

void appendHole(std::string& out, const std::string& square, int rows) {
  out += "<use href=\"#hole\" data-hole=\"";
  appendHtmlText(out, square);
  out += '"';
  appendPlace(out, square, rows);
  out += "/>";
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

void appendDiagramStyle(std::string& out) {
  // Where the usual drawing puts each square's piece or hole.
  out += "<style>\n";
  for (int column = 1; column <= MOST_COLUMNS; ++column) {
    for (int row = 1; row <= USUAL_ROWS; ++row) {
      char square[3] = {static_cast<char>('a' + column - 1), static_cast<char>('0' + row), 0};
      out += ".b8 [data-square=";
      out += square;
      out += "],.b8 [data-hole=";
      out += square;
      out += "]{transform:translate(";
      appendNumber(out, squareLeft(column));
      out += "px,";
      appendNumber(out, squareTop(row, USUAL_ROWS));
      out += "px)}\n";
    }
  }
  out += "</style>\n";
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
  out += PIECE_SHAPES;
  for (char shape : SHAPE_LETTERS) {
    std::string id(1, shape);
    out += "<symbol id=\"w" + id + "\"><use href=\"#p" + id + "\" class=\"w\"/></symbol>";
    out += "<symbol id=\"b" + id + "\"><use href=\"#p" + id + "\" class=\"b\"/></symbol>";
    out += "<symbol id=\"n" + id + "\"><use href=\"#p" + id + "\" class=\"w\"/><use href=\"#p" + id +
           "\" class=\"b\" clip-path=\"url(#right-half)\"/></symbol>\n";
  }
  out += "<symbol id=\"board-8x8\">";
  appendBoardBackground(out, 8, 8, 8, 8);
  out += "</symbol>\n</defs></svg>\n";
}

void appendBoardDiagram(std::string& out, const SolverProblem& problem, int columns, int rows) {
  // The solver's lines decide what is drawn: a square they name lies on
  // the drawing even where the size line's board ends (the holes of a
  // small board lie beyond it).
  int ownColumns = std::max(columns, 1);
  int ownRows = std::max(rows, 1);
  int drawnColumns = ownColumns;
  int drawnRows = ownRows;
  auto widen = [&](const std::string& square) {
    drawnColumns = std::max(drawnColumns, columnOf(square));
    drawnRows = std::max(drawnRows, rowOf(square));
  };
  for (const SolverPiece& piece : problem.pieces) widen(piece.square);
  for (const std::string& hole : problem.holes) widen(hole);
  for (const std::string& imitator : problem.imitators) widen(imitator);
  int width = LEFT + drawnColumns * SQUARE + RIGHT;
  int height = TOP + drawnRows * SQUARE + BOTTOM;
  out += drawnRows == USUAL_ROWS ? "<svg class=\"board b8\" data-columns=\"" : "<svg class=\"board\" data-columns=\"";
  appendNumber(out, columns);
  out += "\" data-rows=\"";
  appendNumber(out, rows);
  out += "\" viewBox=\"0 0 ";
  appendNumber(out, width);
  out += ' ';
  appendNumber(out, height);
  out += "\" width=\"";
  appendNumber(out, width * 2 / 3);
  out += "\" role=\"img\" aria-label=\"board ";
  appendNumber(out, columns);
  out += " by ";
  appendNumber(out, rows);
  out += "\">";
  if (drawnColumns == 8 && drawnRows == 8 && ownColumns == 8 && ownRows == 8) {
    out += "<use href=\"#board-8x8\"/>";
  } else {
    appendBoardBackground(out, drawnColumns, drawnRows, ownColumns, ownRows);
  }
  for (const std::string& hole : problem.holes)
    if (columnOf(hole) > 0 && rowOf(hole) > 0) appendHole(out, hole, drawnRows);
  for (const SolverPiece& piece : problem.pieces)
    if (!piece.underImitator && columnOf(piece.square) > 0 && rowOf(piece.square) > 0)
      appendPiece(out, piece, drawnRows);
  for (const std::string& imitator : problem.imitators) appendImitator(out, imitator, drawnRows);
  out += "</svg>";
}

}  // namespace zelmo
