#include "stipulation/stipulation.h"

#include "driver/report.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

bool isGoalDigit(int c) { return c >= '1' && c <= '9'; }

// The goal check: a "#" or "=" followed by a move count, or a series
// target-square stipulation named in text 3 (which replaces the stipulation).
bool acceptGoal(std::string& stipulation, const std::string& text3) {
  if (std::size_t mate = findFirst(stipulation, '#')) return isGoalDigit(charAt(stipulation, mate + 1));
  if (std::size_t stalemate = findFirst(stipulation, '=')) {
    if (charAt(stipulation, stalemate + 1) == '=') ++stalemate;  // "==" is one goal sign
    return isGoalDigit(charAt(stipulation, stalemate + 1));
  }
  std::string lowered = lowerAsciiCopy(text3);
  std::size_t target = findFirst(lowered, "ser.ziel");
  if (target == 0) return false;
  stipulation = "Ser-Z";
  stipulation += part(lowered, target + 9, 2);
  stipulation += rest(text3, target + 13);
  return true;
}

void rejectStipulation(std::string& stipulation, RunContext& run) {
  writeRemark(run, "!!! Unknown stipulation");
  writeDiagnostic(run, " - chybna vyzva");
  stipulation = "#1";
}

// Series stipulations: "sh", "ss" and "sr" keep their second letter after
// "ser-", "sd" keeps neither.
void spellOutSeries(std::string& stipulation) {
  if (startsWith(stipulation, "semi")) stipulation.insert(4, "-");
  if (startsWith(stipulation, "sh") || startsWith(stipulation, "ss") || startsWith(stipulation, "sr"))
    stipulation = "ser-" + std::string(rest(stipulation, 2));
  if (startsWith(stipulation, "sd")) stipulation = "ser-" + std::string(rest(stipulation, 3));
}

}  // namespace

void convertStipulation(Problem& problem, RunContext& run) {
  std::string& stipulation = problem.record.stipulation;
  problem.optionWords.clear();
  makeLowerAscii(stipulation);
  std::erase(stipulation, ' ');
  if (!acceptGoal(stipulation, problem.record.text3)) rejectStipulation(stipulation, run);
  spellOutSeries(stipulation);
  if (std::size_t star = findFirst(stipulation, '*')) {
    problem.optionWords += " Satzspiel";
    stipulation.resize(star - 1);
    // Nothing before the star: an empty "Forderung " line would make the
    // solver take the next line as the stipulation and lose the problem.
    if (stipulation.empty()) rejectStipulation(stipulation, run);
  }
  writeLine(*run.outputFile, "Forderung ", stipulation);
}

}  // namespace zelmo
