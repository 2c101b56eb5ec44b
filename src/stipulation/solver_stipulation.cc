#include "stipulation/solver_stipulation.h"

#include "text/bytes.h"
#include "text/solver_syntax.h"

namespace zelmo {

namespace {

// How a play reads its move count: battle play (direct, self, reflex) from
// one move, help play from none and with a half move ".5", series play
// from one move.
enum class Count { battle, help, series };

struct Play {
  std::string_view prefix;
  Count count;
  bool isGoal;  // the prefix is the goal itself (a proof game, A to B)
};

// In the order the solver tries them: the first that starts the word wins.
constexpr Play PLAYS[] = {
    {"ser-reci-h", Count::series, false}, {"ser-hs", Count::series, false}, {"ser-h", Count::series, false},
    {"ser-s", Count::series, false},      {"ser-r", Count::series, false},  {"ser-", Count::series, false},
    {"phser-r", Count::help, false},      {"phser-s", Count::help, false},  {"phser-", Count::help, false},
    {"pser-hs", Count::series, false},    {"pser-h", Count::help, false},   {"pser-r", Count::battle, false},
    {"pser-s", Count::battle, false},     {"pser-", Count::battle, false},  {"reci-h", Count::help, false},
    {"dia", Count::help, true},           {"a=>b", Count::help, true},      {"hs", Count::help, false},
    {"hr", Count::help, false},           {"h", Count::help, false},        {"semi-r", Count::battle, false},
    {"s", Count::battle, false},          {"r", Count::battle, false},      {"", Count::battle, false},
};

struct Goal {
  std::string_view sign;
  bool needsSquare;
};

// In the order the solver tries them, so that the longer signs match first.
constexpr Goal GOALS[] = {
    {"##!", false}, {"##", false}, {"#=", false}, {"#", false},    {"==", false},  {"!=", false},
    {"=", false},   {"z", true},   {"+", false},  {"x", false},    {"%", false},   {"ep", false},
    {"ctr", false}, {"ct", false}, {"<>r", false}, {"<>", false},  {"00", false},  {"~", false},
    {"dia", false}, {"a=>b", false}, {"c81", false}, {"k", true},  {"!#", false},
};

// The most moves the solver takes: it skips a problem whose play would be
// longer than its thousand half-moves allow.
constexpr unsigned long LONGEST_BATTLE = 499;
constexpr unsigned long LONGEST_HELP_HALF_MOVES = 998;
constexpr unsigned long LONGEST_SERIES = 998;

bool startsWithFolded(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (lowerAscii(text[i]) != start[i]) return false;
  return true;
}

// Reads the digits at the start of `text` into `value`; false when there
// are none. `text` moves past them.
bool readNumber(std::string_view& text, unsigned long& value) {
  std::size_t digits = 0;
  value = 0;
  while (digits < text.size() && isAsciiDigit(text[digits])) {
    if (value < 100000) value = value * 10 + static_cast<unsigned long>(text[digits] - '0');
    ++digits;
  }
  text.remove_prefix(digits);
  return digits > 0;
}

// What follows the goal: the move count, and for help play an optional
// half move. Anything after it the solver passes over.
bool countFits(std::string_view text, Count count, bool reciprocal) {
  unsigned long moves = 0;
  if (!readNumber(text, moves)) return false;
  switch (count) {
    case Count::battle: return moves >= 1 && moves <= LONGEST_BATTLE;
    case Count::series: return moves >= 1 && moves <= LONGEST_SERIES;
    case Count::help: {
      unsigned long halfMoves = 2 * moves + (startsWith(text, ".5") ? 1 : 0);
      // A reciprocal helpmate needs a whole move for each side.
      return halfMoves <= LONGEST_HELP_HALF_MOVES && (!reciprocal || halfMoves >= 2);
    }
  }
  return false;
}

bool playFits(std::string_view word) {
  const Play* play = PLAYS;
  while (!startsWithFolded(word, play->prefix)) ++play;
  Count count = play->count;
  bool reciprocal = play->prefix.find("reci") != std::string_view::npos;
  if (play->isGoal) return countFits(word.substr(play->prefix.size()), count, false);
  word.remove_prefix(play->prefix.size());
  // A reciprocal helpmate may name a goal for each side: "(=)#2".
  if (reciprocal && startsWith(word, "(")) {
    std::size_t close = word.find(')');
    if (close == std::string_view::npos) return false;
    word.remove_prefix(close + 1);
  }
  for (const Goal& goal : GOALS) {
    if (!startsWithFolded(word, goal.sign)) continue;
    word.remove_prefix(goal.sign.size());
    if (goal.needsSquare) {
      if (word.size() < 2 || !isSolverSquare(word.substr(0, 2))) return false;
      word.remove_prefix(2);
      // The count may stand after one blank, as the solver's next word.
      if (startsWith(word, " ")) word.remove_prefix(1);
    }
    return countFits(word, count, reciprocal);
  }
  return false;
}

}  // namespace

bool solverReadsStipulation(std::string_view word) {
  if (startsWithFolded(word, "exact-")) word.remove_prefix(6);
  if (std::size_t intro = word.find("->"); intro != std::string_view::npos) {
    std::string_view moves = word.substr(0, intro);
    unsigned long count = 0;
    if (!readNumber(moves, count) || !moves.empty() || count == 0) return false;
    word.remove_prefix(intro + 2);
    if (startsWithFolded(word, "exact-")) word.remove_prefix(6);
  }
  return playFits(word);
}

}  // namespace zelmo
