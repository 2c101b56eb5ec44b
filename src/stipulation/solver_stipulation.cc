#include "stipulation/solver_stipulation.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "text/bytes.h"
#include "text/solver_syntax.h"

namespace zelmo {

namespace {

// Before solving, the solver counts the moves of the play it has read and
// skips a play it counts this many moves or more in.
constexpr long SKIPPED_PLAY_MOVES = 1000;
// A move number of this much or more the solver skips as too long, plays
// as another after an overflow, or crashes on.
constexpr unsigned long long FATAL_NUMBER = 1000;

// How a play form's move count reads: battle and series plays take 1 or
// more moves; a help play takes 0 or more, and ".5" straight after the
// digits adds a half-move. Whatever follows the count is ignored.
enum class CountRule { battle, help, series };

// The moves the solver counts in a play before it solves it: perCount for
// each move of the count, perHalf for a help play's ".5", extra more, and
// goalTest more again for a goal that asks whether the side to move has a
// move left (the mate and stalemate goals).
struct CountedMoves {
  int perCount;
  int perHalf;
  int extra;
  int goalTest;
};

// A play form, by the text it starts with.
struct PlayForm {
  std::string_view prefix;
  CountRule count;
  CountedMoves moves;
  // A help play one half-move shorter than its count: with no half-move at
  // all the solver crashes, with one it counts no move.
  bool shortened = false;
  bool reciprocal = false;    // the goal may be "(g1)g2"; g2 counts
  bool prefixIsGoal = false;  // the prefix is itself the goal, read again
  int fewestHalfMoves = 0;    // help plays: refused below this
  bool crashesOnNone = false;  // help plays: no half-move at all crashes it
};

constexpr CountRule BATTLE = CountRule::battle;
constexpr CountRule HELP = CountRule::help;
constexpr CountRule SERIES = CountRule::series;

// Tried in this order; the first whose text starts the word is the form.
// The empty prefix, last, is direct play.
constexpr PlayForm PLAY_FORMS[] = {
    {.prefix = "ser-reci-h", .count = SERIES, .moves = {1, 0, 1, 1}, .reciprocal = true},
    {.prefix = "ser-hs", .count = SERIES, .moves = {1, 0, 2, 1}},
    {.prefix = "ser-h", .count = SERIES, .moves = {1, 0, 1, 1}},
    {.prefix = "ser-s", .count = SERIES, .moves = {1, 0, 1, 1}},
    {.prefix = "ser-r", .count = SERIES, .moves = {1, 0, 2, 2}},
    {.prefix = "ser-", .count = SERIES, .moves = {1, 0, 0, 1}},
    {.prefix = "phser-r", .count = HELP, .moves = {1, 0, 2, 2}, .shortened = true},
    {.prefix = "phser-s", .count = HELP, .moves = {1, 0, 1, 1}, .shortened = true},
    {.prefix = "phser-", .count = HELP, .moves = {1, 0, 0, 1}, .shortened = true},
    {.prefix = "pser-hs", .count = SERIES, .moves = {1, 0, 2, 1}},
    {.prefix = "pser-h", .count = HELP, .moves = {1, 0, 1, 1}, .shortened = true},
    {.prefix = "pser-r", .count = BATTLE, .moves = {1, 0, 2, 2}},
    {.prefix = "pser-s", .count = BATTLE, .moves = {1, 0, 1, 1}},
    {.prefix = "pser-", .count = BATTLE, .moves = {1, 0, 0, 1}},
    // one half-move is refused as a form not supported; none crashes it
    {.prefix = "reci-h", .count = HELP, .moves = {2, 1, 0, 1}, .reciprocal = true, .fewestHalfMoves = 2,
     .crashesOnNone = true},
    {.prefix = "dia", .count = HELP, .moves = {2, 1, 0, 0}, .prefixIsGoal = true},
    {.prefix = "a=>b", .count = HELP, .moves = {2, 1, 0, 0}, .prefixIsGoal = true},
    {.prefix = "hs", .count = HELP, .moves = {2, 1, 0, 1}, .shortened = true},
    {.prefix = "hr", .count = HELP, .moves = {2, 1, 1, 2}, .shortened = true},
    {.prefix = "h", .count = HELP, .moves = {2, 1, 0, 1}},
    {.prefix = "semi-r", .count = BATTLE, .moves = {2, 0, 0, 1}},
    {.prefix = "s", .count = BATTLE, .moves = {2, 0, 0, 1}},
    {.prefix = "r", .count = BATTLE, .moves = {2, 0, 1, 2}},
    {.prefix = "", .count = BATTLE, .moves = {2, 0, -1, 1}},
};

// The letters a play form's prefix starts with, in either case: a word
// that starts with none of them is direct play, which most stipulations
// are, and needs no look at the forms.
inline constexpr std::array<bool, 256> FORM_LETTERS = [] {
  std::array<bool, 256> letters{};
  for (const PlayForm& form : PLAY_FORMS) {
    if (form.prefix.empty()) continue;
    char letter = form.prefix[0];
    letters[static_cast<unsigned char>(letter)] = true;
    if (letter >= 'a' && letter <= 'z') letters[static_cast<unsigned char>(letter - 'a' + 'A')] = true;
  }
  return letters;
}();
constexpr const PlayForm& DIRECT_PLAY = PLAY_FORMS[std::size(PLAY_FORMS) - 1];
static_assert(DIRECT_PLAY.prefix.empty());

struct GoalForm {
  std::string_view text;
  bool onSquare;      // a square a1-h8 follows at once
  bool testsNoMove;   // mate and stalemate goals
};

// Tried in this order, so that a goal that starts another comes after it.
constexpr GoalForm GOALS[] = {
    {"##!", false, true}, {"##", false, true},  {"#=", false, true},  {"#", false, true},
    {"==", false, true},  {"!=", false, true},  {"=", false, true},   {"z", true, false},
    {"+", false, false},  {"x", false, false},  {"%", false, false},  {"ep", false, false},
    {"ctr", false, false}, {"ct", false, false}, {"<>r", false, false}, {"<>", false, false},
    {"00", false, false}, {"~", false, false},  {"dia", false, false}, {"a=>b", false, false},
    {"c81", false, false}, {"k", true, false},  {"!#", false, true},
};

// The solver compares keywords without regard to the case of letters.
bool startsAnyCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lowerAscii(text[i]) != lowerAscii(prefix[i])) return false;
  return true;
}

// A number as the solver reads it: an optional sign, then digits. A minus
// before anything but zeros wraps round to a number past any count it
// takes; so does a number of too many digits. False when no digit stands.
constexpr unsigned long long PAST_ANY_COUNT = 1ull << 40;
constexpr unsigned long long LARGEST_COUNT_READ = 0xFFFFFFFFull;

bool readNumber(std::string_view& at, unsigned long long& value) {
  std::size_t i = 0;
  bool minus = false;
  if (i < at.size() && (at[i] == '+' || at[i] == '-')) minus = at[i++] == '-';
  std::size_t first = i;
  value = 0;
  for (; i < at.size() && isAsciiDigit(at[i]); ++i)
    value = std::min(PAST_ANY_COUNT, value * 10 + static_cast<unsigned long long>(at[i] - '0'));
  if (i == first) return false;
  if (minus && value != 0) value = PAST_ANY_COUNT;
  at.remove_prefix(i);
  return true;
}

struct Play {
  SolverReading reading;
  long moves;  // as the solver counts them
};

constexpr Play MISREAD{SolverReading::misread, 0};
constexpr Play FATAL{SolverReading::fatal, 0};

// Reads a play from one word; the move count may be the next word.
class PlayReader {
 public:
  explicit PlayReader(std::string_view nextWord) : nextWord_(nextWord) {}
  bool usedNextWord() const { return usedNextWord_; }

  Play read(std::string_view word) {
    if (startsAnyCase(word, "exact-")) word.remove_prefix(6);
    // Introductory series moves, "m->" before the rest, looked for anywhere
    // in the word: the digits must end right at the first "->".
    if (std::size_t arrow = word.find("->"); arrow != std::string_view::npos) {
      std::string_view intro = word.substr(0, arrow);
      unsigned long long moves = 0;
      if (!readNumber(intro, moves) || !intro.empty() || moves == 0) return MISREAD;
      Play rest = read(word.substr(arrow + 2));
      if (rest.reading != SolverReading::played) return rest;
      if (moves >= FATAL_NUMBER) return FATAL;
      rest.moves += static_cast<long>(moves);
      return rest;
    }
    const PlayForm* form = PLAY_FORMS;
    if (word.empty() || !FORM_LETTERS[static_cast<unsigned char>(word[0])]) form = &DIRECT_PLAY;
    while (!startsAnyCase(word, form->prefix)) ++form;
    std::string_view at = form->prefixIsGoal ? word : word.substr(form->prefix.size());
    bool testsNoMove = false;
    if (!(form->reciprocal ? readReciprocalGoal(at, testsNoMove) : readGoal(at, testsNoMove))) return MISREAD;
    return readCount(*form, at, testsNoMove);
  }

 private:
  std::string_view nextWord_;
  bool usedNextWord_ = false;

  static bool readGoal(std::string_view& at, bool& testsNoMove) {
    for (const GoalForm& goal : GOALS) {
      if (!startsAnyCase(at, goal.text)) continue;
      at.remove_prefix(goal.text.size());
      if (goal.onSquare) {
        if (!isSolverSquare(at.substr(0, 2))) return false;
        at.remove_prefix(2);
      }
      testsNoMove = goal.testsNoMove;
      return true;
    }
    return false;
  }

  // Two goals as "(g1)g2", or one goal for both; the solver's count of
  // moves goes by g2.
  static bool readReciprocalGoal(std::string_view& at, bool& testsNoMove) {
    if (!startsWith(at, "(")) return readGoal(at, testsNoMove);
    std::size_t close = at.find(')');
    if (close == std::string_view::npos) return false;
    std::string_view inner = at.substr(1);
    if (!readGoal(inner, testsNoMove) || inner.size() != at.size() - close) return false;
    at.remove_prefix(close + 1);
    return readGoal(at, testsNoMove);
  }

  Play readCount(const PlayForm& form, std::string_view at, bool testsNoMove) {
    if (at.empty()) {
      if (usedNextWord_ || nextWord_.empty()) return MISREAD;
      at = nextWord_;
      usedNextWord_ = true;
    }
    unsigned long long count = 0;
    if (!readNumber(at, count) || count > LARGEST_COUNT_READ) return MISREAD;
    if (count >= FATAL_NUMBER) return FATAL;
    bool half = form.count == CountRule::help && startsWith(at, ".5");
    if (form.count != CountRule::help) {
      if (count == 0) return MISREAD;
    } else {
      long halfMoves = 2 * static_cast<long>(count) + (half ? 1 : 0);
      if (halfMoves == 0 && (form.shortened || form.crashesOnNone)) return FATAL;
      if (halfMoves < form.fewestHalfMoves) return MISREAD;
      // A play with no half-move left to play counts no move.
      if (halfMoves == (form.shortened ? 1 : 0)) return {SolverReading::played, 0};
    }
    const CountedMoves& counted = form.moves;
    long moves = counted.perCount * static_cast<long>(count) + (half ? counted.perHalf : 0) + counted.extra +
                 (testsNoMove ? counted.goalTest : 0);
    return {SolverReading::played, moves};
  }
};

// The text's words, split at blanks as the solver splits them.
std::string_view nextWordOf(std::string_view& text) {
  while (startsWith(text, " ")) text.remove_prefix(1);
  std::size_t end = std::min(text.find(' '), text.size());
  std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  while (startsWith(text, " ")) text.remove_prefix(1);
  return word;
}

}  // namespace

SolverReading readAsSolver(std::string_view text) {
  std::string_view word = nextWordOf(text);
  std::string_view second = nextWordOf(text);
  PlayReader reader(second);
  Play play = reader.read(word);
  if (play.reading != SolverReading::played) return play.reading;
  // A word the stipulation does not take, the solver reads as a command.
  if (!text.empty() || (!second.empty() && !reader.usedNextWord())) return SolverReading::misread;
  return play.moves >= SKIPPED_PLAY_MOVES ? SolverReading::misread : SolverReading::played;
}

}  // namespace zelmo
