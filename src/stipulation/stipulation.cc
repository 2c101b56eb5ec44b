#include "stipulation/stipulation.h"

#include "record/diagnostics.h"
#include "stipulation/solver_stipulation.h"
#include "text/bytes.h"
#include "text/solver_syntax.h"

namespace zelmo {

namespace {

constexpr std::string_view TARGET_SQUARE_FORM = "Ser-Z";
// The solver reads a stipulation into a buffer of this size.
constexpr std::size_t LONGEST_STIPULATION = 64;
// The solver skips a problem of a thousand moves or more, and crashes on
// some move counts of more digits, losing every later problem.
constexpr std::size_t MOVE_COUNT_DIGITS = 3;

bool isGoalDigit(int c) { return c >= '1' && c <= '9'; }

enum class Goal { accepted, rejected, noGoalSign };

// The position of the goal sign that decides: the first "#", or else the
// first "=" (the second of a "=="); 0 when there is none.
std::size_t goalSignAt(std::string_view stipulation) {
  // One pass: a "#" ends it, the first "=" is kept for when none comes.
  std::size_t stalemate = 0;
  for (std::size_t i = 0; i < stipulation.size(); ++i) {
    if (stipulation[i] == '#') return i + 1;
    if (stipulation[i] == '=' && stalemate == 0) stalemate = i + 1;
  }
  if (stalemate != 0 && charAt(stipulation, stalemate + 1) == '=') ++stalemate;  // "==" is one goal sign
  return stalemate;
}

// A "#" or "=" followed by a move count; only the first sign counts.
Goal goalOf(std::string_view stipulation) {
  std::size_t sign = goalSignAt(stipulation);
  if (sign == 0) return Goal::noGoalSign;
  return isGoalDigit(charAt(stipulation, sign + 1)) ? Goal::accepted : Goal::rejected;
}

bool countFits(std::string_view digits) {
  std::size_t count = 0;
  while (count < digits.size() && isAsciiDigit(digits[count])) ++count;
  return count <= MOVE_COUNT_DIGITS;
}

// Where the move count of a "ser.ziel" target starts in text 3 (from 1):
// after the square come two separators, but a digit in their places is
// already the count's.
std::size_t countAt(std::string_view text3, std::size_t target) {
  auto digitAt = [&](std::size_t position) {
    int c = charAt(text3, position);
    return c >= '0' && c <= '9';
  };
  std::size_t after = target + 11;
  if (digitAt(after)) return after;
  if (digitAt(after + 1)) return after + 1;
  return after + 2;
}

// The goal check: a goal sign with its move count, or a series
// target-square stipulation named in text 3 (which replaces the stipulation).
bool acceptGoal(std::string& stipulation, std::string_view text3) {
  Goal goal = goalOf(stipulation);
  if (goal != Goal::noGoalSign) return goal == Goal::accepted;
  std::string lowered = lowerAsciiCopy(text3);
  std::size_t target = findFirst(lowered, "ser.ziel");
  if (target == 0) return false;
  // Taken at fixed offsets from "ser.ziel": one separator, the target
  // square (lower-cased), then the move count and whatever follows, as
  // written. The cut to one solver word below catches the rest.
  stipulation = TARGET_SQUARE_FORM;
  stipulation += part(lowered, target + 9, 2);
  stipulation += rest(text3, countAt(text3, target));
  return true;
}

// Lower-cases the stipulation and drops its blanks, in one pass. The pass
// works on a local copy of the bytes' pointer: a byte written through a char
// pointer could be the string's own pointer, so the compiler would reload
// it after every byte.
void lowerAndDropBlanks(std::string& stipulation) {
  char* const bytes = stipulation.data();
  const std::size_t size = stipulation.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < size; ++i)
    if (bytes[i] != ' ') bytes[kept++] = lowerAscii(bytes[i]);
  stipulation.resize(kept);
}

// A comma between two digits is a decimal comma: h#2,5 is a helpmate in two
// and a half moves.
void pointDecimalCommas(std::string& stipulation) {
  if (findFirst(stipulation, ',') == 0) return;
  for (std::size_t i = 1; i + 1 < stipulation.size(); ++i)
    if (stipulation[i] == ',' && isAsciiDigit(stipulation[i - 1]) && isAsciiDigit(stipulation[i + 1]))
      stipulation[i] = '.';
}

void rejectStipulation(std::string& stipulation, RunContext& run) {
  raiseDiagnostic(run, Diagnostic::unknownStipulation);
  stipulation = "#1";
}

// Series stipulations: "sh", "ss" and "sr" keep their second letter after
// "ser-", "sd" keeps neither.
void spellOutSeries(std::string& stipulation) {
  if (!startsWith(stipulation, "s")) return;
  // "semir#2" is the solver's "semi-r#2"; one already written so keeps its one hyphen.
  if (startsWith(stipulation, "semi") && !startsWith(stipulation, "semi-")) stipulation.insert(4, "-");
  if (startsWith(stipulation, "sh") || startsWith(stipulation, "ss") || startsWith(stipulation, "sr"))
    stipulation.replace(0, 1, "ser-");
  if (startsWith(stipulation, "sd")) stipulation.replace(0, 2, "ser-");
}

// What the solver reads of a stipulation, and what it would take from the
// rest of the line as further words.
struct SolverWord {
  std::string kept;
  std::string_view cut;
};

// A target-square stipulation is "Ser-Z", the square, a blank and the move
// count, which the solver takes as the next word.
SolverWord targetSquareWord(std::string_view stipulation) {
  std::size_t squareEnd = TARGET_SQUARE_FORM.size() + 2;
  SolverWord word{std::string(head(stipulation, squareEnd)), {}};
  std::string_view after = stipulation.substr(word.kept.size());
  std::size_t blanks = 0;
  while (blanks < after.size() && after[blanks] == ' ') ++blanks;
  std::size_t digits = blanks;
  while (digits < after.size() && isAsciiDigit(after[digits])) ++digits;
  if (digits == blanks) {
    word.cut = after;  // no move count
    return word;
  }
  word.kept += ' ';
  word.kept += after.substr(blanks, digits - blanks);
  word.cut = after.substr(digits);
  return word;
}

// The length of the plain word the solver reads: the bytes up to the first
// that is no part of a solver word.
std::size_t plainWordLength(std::string_view stipulation) {
  std::size_t end = 0;
  while (end < stipulation.size() && isSolverWordByte(stipulation[end])) ++end;
  return end;
}

// A plain word the solver takes as a stipulation: a goal sign with a move
// count of at most three digits.
bool isPlainStipulation(std::string_view word) {
  std::size_t sign = goalSignAt(word);
  return sign != 0 && isGoalDigit(charAt(word, sign + 1)) && countFits(rest(word, sign + 1));
}

// A word as targetSquareWord builds it, with a square of the board and a
// move count of one move or more after the blank.
bool isTargetSquareWord(std::string_view word) {
  std::size_t square = TARGET_SQUARE_FORM.size();
  if (!isSolverSquare(word.substr(square, 2))) return false;
  std::string_view count = word.substr(square + 2);
  if (!startsWith(count, " ")) return false;
  count.remove_prefix(1);
  return countFits(count) && count.find_first_not_of('0') != std::string_view::npos;
}

void reportCut(std::string_view cut, RunContext& run) {
  raiseDiagnostic(run, Diagnostic::stipulationCut, {cut});
}

// keepSolverWord for a target-square stipulation. Kept apart, so that the
// plain word's common path does not pay for this one's local string.
SolverReading keepTargetSquareWord(std::string& stipulation, RunContext& run) {
  SolverWord word = targetSquareWord(stipulation);
  bool taken = word.kept.size() <= LONGEST_STIPULATION && isTargetSquareWord(word.kept);
  SolverReading reading = taken ? readAsSolver(word.kept) : SolverReading::fatal;
  if (reading == SolverReading::fatal) {
    rejectStipulation(stipulation, run);
    return SolverReading::played;  // as "#1" is
  }
  if (!word.cut.empty()) reportCut(word.cut, run);
  stipulation = std::move(word.kept);
  return reading;
}

// Cuts the stipulation to the one word the solver reads as it. What would
// reach the solver as further words is cut off and reported; a word the
// solver cannot take as a stipulation, or might crash on, is rejected.
// Gives how the solver reads what is kept.
SolverReading keepSolverWord(std::string& stipulation, RunContext& run) {
  if (startsWith(stipulation, TARGET_SQUARE_FORM)) return keepTargetSquareWord(stipulation, run);
  // A plain word is the stipulation's own first bytes, kept in place.
  std::string_view kept = head(stipulation, plainWordLength(stipulation));
  bool taken = !kept.empty() && kept.size() <= LONGEST_STIPULATION && isPlainStipulation(kept);
  SolverReading reading = taken ? readAsSolver(kept) : SolverReading::fatal;
  if (reading == SolverReading::fatal) {
    rejectStipulation(stipulation, run);
    return SolverReading::played;  // as "#1" is
  }
  if (kept.size() < stipulation.size()) reportCut(rest(stipulation, kept.size() + 1), run);
  stipulation.resize(kept.size());
  return reading;
}

}  // namespace

void convertStipulation(Problem& problem, RunContext& run) {
  std::string& stipulation = problem.record.stipulation;
  lowerAndDropBlanks(stipulation);
  pointDecimalCommas(stipulation);
  if (!acceptGoal(stipulation, problem.record.text3)) rejectStipulation(stipulation, run);
  spellOutSeries(stipulation);
  if (std::size_t star = findFirst(stipulation, '*')) {
    problem.optionWords += " Satzspiel";
    stipulation.resize(star - 1);
  }
  // Written all the same, so that the record's stipulation stands in the
  // solver's file; the warning says the solver will not solve it.
  if (keepSolverWord(stipulation, run) != SolverReading::played)
    raiseDiagnostic(run, Diagnostic::stipulationUnknownToSolver);
  writeSolverLine(run, SolverKeyword::stipulation, stipulation);
}

}  // namespace zelmo
