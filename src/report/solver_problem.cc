#include "report/solver_problem.h"

#include <algorithm>
#include <iterator>

namespace zelmo {

namespace {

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

std::string lineOf(SolverKeyword keyword, std::string_view text) {
  std::string line(keywordText(keyword));
  line += text;
  return line;
}

}  // namespace

void SolverProblem::clear() {
  author.clear();
  source.clear();
  stipulation.clear();
  pieces.clear();
  holes.clear();
  optionLines.clear();
  conditionLines.clear();
  imitators.clear();
}

void SolverProblem::addLine(SolverKeyword keyword, std::string_view text) {
  switch (keyword) {
    case SolverKeyword::author: author = text; break;
    case SolverKeyword::source: source = text; break;
    case SolverKeyword::stipulation: stipulation = text; break;
    case SolverKeyword::holes:
      for (; text.size() >= 2; text.remove_prefix(2)) holes.emplace_back(text.substr(0, 2));
      break;
    case SolverKeyword::condition: conditionLines.push_back(lineOf(keyword, text)); break;
    case SolverKeyword::option:
    case SolverKeyword::timeLimit: optionLines.push_back(lineOf(keyword, text)); break;
    default: break;
  }
}

void SolverProblem::addPiece(const WrittenPiece& piece) {
  pieces.push_back({std::string(piece.code), std::string(piece.square), piece.colour, piece.royal, false});
}

void SolverProblem::settle() {
  keepLastOfEachSquare(pieces);
  for (SolverPiece& piece : pieces)
    for (const std::string& square : imitators)
      if (piece.square == square) piece.underImitator = true;
}

}  // namespace zelmo
