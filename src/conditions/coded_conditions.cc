#include <algorithm>
#include <bit>
#include <string>
#include <utility>

#include "conditions/code_search.h"
#include "conditions/conditions.h"
#include "conditions/rex_inclusive.h"
#include "record/diagnostics.h"
#include "text/bytes.h"
#include "text/solver_syntax.h"

namespace zelmo {

namespace {

constexpr std::uint32_t NO_SOLVER_WORD = std::uint32_t{1} << 7;
static_assert(MOVER_CODES[7].code == "^9");

// The word of the last code present, in table order; none when none is.
template <std::size_t N>
void appendLastWord(std::uint32_t present, const CodeWord (&codes)[N], std::string& words) {
  if (present != 0) words += codes[std::bit_width(present) - 1].word;
}

// The word of each code present, in table order.
template <std::size_t N>
void appendEachWord(std::uint32_t present, const CodeWord (&codes)[N], std::string& words) {
  for (; present != 0; present &= present - 1) words += codes[std::countr_zero(present)].word;
}

// The solver puts the imitator on the square whatever stands there: the
// piece stays, hidden under the imitator in the solver's diagram, and every
// move of it would take the imitator onto it, so it cannot move until
// another move has taken the imitator away.
void reportOccupiedImitatorSquare(const ProblemRecord& record, std::string_view square, RunContext& run) {
  if (!pieceWrittenOn(record, square)) return;
  raiseDiagnostic(run, Diagnostic::imitatorOnOccupiedSquare, {upperAsciiCopy(square)});
}

// Returns the imitator's square, empty when there is none.
std::string_view appendGroupWords(const ProblemRecord& record, std::string& words, RunContext& run) {
  std::string_view imitatorSquare;
  const std::string& group = record.parameterGroup;
  appendLastWord(presentCodes<REPLACING_GROUP_CODES>(group), REPLACING_GROUP_CODES, words);
  appendEachWord(presentCodes<ADDED_GROUP_CODES>(group), ADDED_GROUP_CODES, words);
  if (std::size_t imitator = findFirst(group, "@(I")) {
    // Without a square the solver would take the next word as the
    // imitator's squares.
    std::string_view square = part(group, imitator + 3, 2);
    if (isSolverSquare(square)) {
      words += " Imitator ";
      words += square;
      imitatorSquare = square;
      reportOccupiedImitatorSquare(record, square, run);
    } else {
      raiseDiagnostic(run, Diagnostic::imitatorWithoutSquare);
    }
  }
  return imitatorSquare;
}

// True for a full group of `line` on the square whose bytes are `column`
// and `row`, with a piece letter when `letterNeeded`.
bool groupOn(const std::string& line, char column, char row, bool letterNeeded) {
  for (std::size_t at = 0; at + 3 <= line.size(); at += 3) {
    if (line[at + 1] != column || line[at + 2] != row) continue;
    char letter = upperAscii(line[at]);
    if (!letterNeeded || (letter >= 'A' && letter <= 'Z')) return true;
  }
  return false;
}

}  // namespace

bool pieceWrittenOn(const ProblemRecord& record, std::string_view square) {
  if (!isSolverSquare(square)) return false;
  char column = upperAscii(square[0]);
  char row = square[1];
  // A piece off the record's board is dropped.
  if (column - 'A' >= record.boardColumns || row - '0' > record.boardRows) return false;
  // Each group of the white line on the board is written: as white, as
  // neutral, or as the black piece that shares its square. A group of the
  // black line is written only with a piece letter or beside a white group.
  return groupOn(record.whiteLine, column, row, false) || groupOn(record.blackLine, column, row, true);
}

bool leaveOutUnattachedRexInclusive(std::string& words) {
  if (!contains(words, REX_INCLUSIVE)) return false;
  std::string kept;
  kept.reserve(words.size());
  std::string_view all = words;
  std::string_view previous;
  bool leftOut = false;
  for (std::size_t at = 0; at <= all.size();) {
    std::size_t end = std::min(all.find(' ', at), all.size());
    std::string_view word = all.substr(at, end - at);
    // A second one after the same condition follows a "RexInklusive",
    // which takes none.
    if (word == REX_INCLUSIVE && !takesRexInclusive(previous)) {
      leftOut = true;
    } else {
      if (at > 0) kept += ' ';
      kept += word;
      previous = word;
    }
    at = end + 1;
  }
  if (leftOut) words = std::move(kept);
  return leftOut;
}

void writeConditions(Problem& problem, RunContext& run) {
  const ProblemRecord& record = problem.record;
  const std::string& parameters = record.parameters;
  std::string& words = problem.conditionWords;
  if (!parameters.empty()) {
    appendLastWord(presentCodes<CIRCE_CODES>(parameters), CIRCE_CODES, words);
    appendEachWord(presentCodes<ADDITIVE_CODES>(parameters), ADDITIVE_CODES, words);
    std::uint32_t movers = presentCodes<MOVER_CODES>(parameters);
    appendLastWord(movers, MOVER_CODES, words);
    if (movers & NO_SOLVER_WORD) raiseDiagnostic(run, Diagnostic::conditionNotForSolver);
  }
  std::string_view imitatorSquare;
  if (!record.parameterGroup.empty()) imitatorSquare = appendGroupWords(record, words, run);
  appendNamedConditions(problem, run);
  if (leaveOutUnattachedRexInclusive(words))
    raiseDiagnostic(run, Diagnostic::rexInclusiveUnattached);
  if (words.empty()) return;
  writeSolverLine(run, SolverKeyword::condition, words);
  if (run.listener != nullptr && !imitatorSquare.empty()) run.listener->imitator(imitatorSquare);
}

}  // namespace zelmo
