#include "stipulation/options.h"

#include "record/diagnostics.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

constexpr std::string_view MOVE_NUMBERS = " Zugnummern MaxLoesungen 100";

// The set-play notation next to a zero move: blanks, dots and digits may
// stand between it and the "+".
bool joinsZeroMove(int c) { return c == ' ' || c == '.' || (c >= '0' && c <= '9'); }

bool plusNearZeroMove(std::string_view text, std::size_t zero) {
  for (std::size_t p = zero + 1; p <= text.size(); ++p) {
    int c = charAt(text, p);
    if (c == '+') return true;
    if (!joinsZeroMove(c)) break;
  }
  for (std::size_t p = zero; p >= 1; --p) {
    int c = charAt(text, p);
    if (c == '+') return true;
    if (!joinsZeroMove(c)) break;
  }
  return false;
}

// The place (from 1) of the problem text's first "0.", 0 when none: searched
// from its first "0", which the record notes.
std::size_t zeroMoveAt(const ProblemRecord& record) {
  std::size_t firstZero = record.problemTextFirstZero;
  if (firstZero == 0) return 0;
  std::size_t zero = findFirst(rest(record.problemText, firstZero), "0.");
  return zero == 0 ? 0 : firstZero - 1 + zero;
}

// Sets the parameter "Z" against a zero move "0." in the texts.
void analyseSetPlay(Problem& problem, bool zeroParameter, RunContext& run) {
  const ProblemRecord& record = problem.record;
  std::size_t zero = zeroMoveAt(record);
  if (zero == 0) {
    if (zeroParameter) {
      raiseDiagnostic(run, Diagnostic::parameterZWithoutZeroMove);
      problem.optionWords += " WeissBeginnt";
    }
    return;
  }
  if (plusNearZeroMove(record.problemText, zero)) {
    problem.optionWords += " Satzspiel";
    if (zeroParameter) raiseDiagnostic(run, Diagnostic::parameterZWithSetPlay);
    return;
  }
  if (!zeroParameter) raiseDiagnostic(run, Diagnostic::zeroMoveWithoutParameterZ);
  problem.optionWords += " WeissBeginnt";
}

// The parameter letters that give option words, found in one pass.
struct ParameterLetters {
  bool seduction = false;    // "D"
  bool intelligent = false;  // "R"
  bool zeroMove = false;     // "Z"
};

ParameterLetters parameterLetters(std::string_view parameters) {
  ParameterLetters letters;
  for (char c : parameters) {
    letters.seduction |= c == 'D';
    letters.intelligent |= c == 'R';
    letters.zeroMove |= c == 'Z';
  }
  return letters;
}

// Whether the stipulation holds "h#" and "h=", found in one pass.
struct HelpGoals {
  bool mate = false;
  bool stalemate = false;
};

HelpGoals helpGoals(std::string_view stipulation) {
  HelpGoals goals;
  for (std::size_t i = 0; i + 1 < stipulation.size(); ++i) {
    if (stipulation[i] != 'h') continue;
    goals.mate |= stipulation[i + 1] == '#';
    goals.stalemate |= stipulation[i + 1] == '=';
  }
  return goals;
}

}  // namespace

void writeOptionLine(Problem& problem, RunContext& run) {
  const ProblemRecord& record = problem.record;
  std::string& words = problem.optionWords;
  if (problem.noWhiteKing) words += " OhneWk";
  if (problem.noBlackKing) words += " OhneSk";

  const std::string& text = record.problemText;
  bool whiteMissing = problem.noWhiteKing && !contains(text, "OHNE WK") && !contains(text, "OHNEWK");
  bool blackMissing = problem.noBlackKing && !contains(text, "OHNE SK") && !contains(text, "OHNESK");
  if (whiteMissing) raiseDiagnostic(run, Diagnostic::whiteKingMissingUnannounced);
  if (blackMissing) raiseDiagnostic(run, Diagnostic::blackKingMissingUnannounced);

  HelpGoals help = helpGoals(record.stipulation);
  bool helpMate = help.mate;
  bool helpStalemate = help.stalemate;
  ParameterLetters letters = parameterLetters(record.parameters);
  if (letters.seduction) words += " Verfuehrung";
  if (!helpMate && !helpStalemate) words += " Varianten";
  analyseSetPlay(problem, letters.zeroMove, run);
  if (letters.intelligent) words += " Intelligent";
  // The two tests are independent: a stipulation with both "h#" and "h="
  // gets the words twice, which the solver takes as once. Kept so that
  // such files convert as they always have.
  if (helpMate) words += MOVE_NUMBERS;
  if (helpStalemate) words += MOVE_NUMBERS;
  if (!words.empty()) {
    writeSolverLine(run, SolverKeyword::option, words);
  }
}

void writeTimeLimitLines(RunContext& run) {
  if (run.runOptions.empty()) return;  // as in most runs: nothing to look for
  if (contains(run.runOptions, 'T')) writeSolverLine(run, SolverKeyword::timeLimit, "10");
  if (contains(run.runOptions, 'X')) writeSolverLine(run, SolverKeyword::timeLimit, "1");
}

}  // namespace zelmo
