#include "report/solver_lines.h"

#include "text/bytes.h"

namespace zelmo {

namespace {

struct PieceListState {
  bool inList = false;  // the line before was part of a "Steine" list
  PieceColour colour = PieceColour::white;
  bool royalNext = false;
};

// The words of a piece list: colour words, "Koeniglich" and pieces, each a
// code and a square.
void readPieceWords(std::string_view text, PieceListState& state, SolverProblem& problem) {
  while (!text.empty()) {
    std::size_t blank = text.find(' ');
    std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    if (word.empty()) continue;
    if (word == "Weiss") {
      state.colour = PieceColour::white;
    } else if (word == "Schwarz") {
      state.colour = PieceColour::black;
    } else if (word == "Neutral") {
      state.colour = PieceColour::neutral;
    } else if (word == "Koeniglich") {
      state.royalNext = true;
    } else if (word.size() >= 3) {
      SolverPiece piece;
      piece.code = std::string(word.substr(0, word.size() - 2));
      piece.square = std::string(word.substr(word.size() - 2));
      piece.colour = state.colour;
      piece.royal = state.royalNext;
      problem.pieces.push_back(std::move(piece));
      state.royalNext = false;
    }
  }
}

bool startsColourWord(std::string_view line) {
  return startsWith(line, "Weiss ") || startsWith(line, "Schwarz ") || startsWith(line, "Neutral ");
}

}  // namespace

void readSolverLines(std::string_view output, SolverProblem& problem) {
  // Filled anew, in the storage of the problem before.
  problem.author.clear();
  problem.source.clear();
  problem.stipulation.clear();
  problem.pieces.clear();
  problem.holes.clear();
  problem.optionLines.clear();
  problem.conditionLines.clear();
  PieceListState pieces;
  while (!output.empty()) {
    std::size_t end = output.find("\r\n");
    std::string_view line = output.substr(0, end);
    output = end == std::string_view::npos ? std::string_view() : output.substr(end + 2);
    if (pieces.inList && startsColourWord(line)) {
      readPieceWords(line, pieces, problem);
      continue;
    }
    pieces.inList = false;
    if (startsWith(line, "Autor ")) {
      problem.author = std::string(line.substr(6));
    } else if (startsWith(line, "Quelle ")) {
      problem.source = std::string(line.substr(7));
    } else if (startsWith(line, "Forderung ")) {
      problem.stipulation = std::string(line.substr(10));
    } else if (startsWith(line, "Steine ")) {
      pieces.inList = true;
      readPieceWords(line.substr(7), pieces, problem);
    } else if (startsWith(line, "bed Loch ")) {
      for (std::string_view squares = line.substr(9); squares.size() >= 2; squares.remove_prefix(2))
        problem.holes.emplace_back(squares.substr(0, 2));
    } else if (startsWith(line, "Option") || startsWith(line, "opt ")) {
      problem.optionLines.emplace_back(line);
    } else if (startsWith(line, "Bedingung ")) {
      problem.conditionLines.emplace_back(line);
    }
  }
}

}  // namespace zelmo
