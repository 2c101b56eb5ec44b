#include "report/solver_lines.h"

#include <algorithm>
#include <iterator>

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

// The place of a square "a1" to "z9" among the drawn ones; none for any
// other, which the diagram does not draw.
constexpr std::size_t SQUARE_PLACES = 26 * 9;
std::size_t placeOf(std::string_view square) {
  if (square.size() != 2 || square[0] < 'a' || square[0] > 'z' || square[1] < '1' || square[1] > '9')
    return SQUARE_PLACES;
  return static_cast<std::size_t>(square[0] - 'a') * 9 + static_cast<std::size_t>(square[1] - '1');
}

// A piece given for an occupied square replaces the one there: only the
// last piece of each square stays, in its place among the others.
void keepLastOfEachSquare(std::vector<SolverPiece>& pieces) {
  if (pieces.size() < 2) return;
  std::size_t last[SQUARE_PLACES];
  std::fill(std::begin(last), std::end(last), pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::size_t place = placeOf(pieces[i].square);
    if (place < SQUARE_PLACES) last[place] = i;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::size_t place = placeOf(pieces[i].square);
    if (place < SQUARE_PLACES && last[place] != i) continue;
    if (kept != i) pieces[kept] = std::move(pieces[i]);
    ++kept;
  }
  pieces.resize(kept);
}

bool isImitatorWord(std::string_view word) {
  constexpr std::string_view IMITATOR = "imitator";
  if (word.size() != IMITATOR.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (lowerAscii(word[i]) != IMITATOR[i]) return false;
  return true;
}

// The imitators of the condition lines: the word after "Imitator" is a
// run of squares of the solver's board, each file in either case, read up
// to the first that is none; a later "Imitator" places them anew.
void readImitators(SolverProblem& problem) {
  for (const std::string& line : problem.conditionLines) {
    std::string_view text = line;
    bool squaresNext = false;
    while (!text.empty()) {
      std::size_t blank = text.find(' ');
      std::string_view word = text.substr(0, blank);
      text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
      if (word.empty()) continue;
      if (squaresNext) {
        for (; word.size() >= 2; word.remove_prefix(2)) {
          char file = lowerAscii(word[0]);
          if (file < 'a' || file > 'h' || word[1] < '1' || word[1] > '8') break;
          problem.imitators.push_back(std::string{file, word[1]});
        }
        squaresNext = false;
      } else if (isImitatorWord(word)) {
        problem.imitators.clear();
        squaresNext = true;
      }
    }
  }
  for (SolverPiece& piece : problem.pieces)
    for (const std::string& square : problem.imitators)
      if (piece.square == square) piece.underImitator = true;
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
  problem.imitators.clear();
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
  keepLastOfEachSquare(problem.pieces);
  if (!problem.conditionLines.empty()) readImitators(problem);
}

}  // namespace zelmo
