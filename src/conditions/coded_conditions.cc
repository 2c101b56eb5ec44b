#include <bit>
#include <string>

#include "conditions/code_search.h"
#include "conditions/conditions.h"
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

void appendGroupWords(const std::string& group, std::string& words, RunContext& run) {
  appendLastWord(presentCodes<REPLACING_GROUP_CODES>(group), REPLACING_GROUP_CODES, words);
  appendEachWord(presentCodes<ADDED_GROUP_CODES>(group), ADDED_GROUP_CODES, words);
  if (std::size_t imitator = findFirst(group, "@(I")) {
    // Without a square the solver would take the next word as the
    // imitator's squares.
    std::string_view square = part(group, imitator + 3, 2);
    if (isSolverSquare(square)) {
      words += " Imitator ";
      words += square;
    } else {
      reportFault(run, "!!! condition needs a square: Imitator", " - condition needs a square: Imitator");
    }
  }
}

}  // namespace

void writeConditions(Problem& problem, RunContext& run) {
  const ProblemRecord& record = problem.record;
  const std::string& parameters = record.parameters;
  std::string& words = problem.conditionWords;
  if (!parameters.empty()) {
    appendLastWord(presentCodes<CIRCE_CODES>(parameters), CIRCE_CODES, words);
    appendEachWord(presentCodes<ADDITIVE_CODES>(parameters), ADDITIVE_CODES, words);
    std::uint32_t movers = presentCodes<MOVER_CODES>(parameters);
    appendLastWord(movers, MOVER_CODES, words);
    if (movers & NO_SOLVER_WORD) reportRemark(run, "!!! condition not for POPEYE");
  }
  if (!record.parameterGroup.empty()) appendGroupWords(record.parameterGroup, words, run);
  appendNamedConditions(problem, run);
  if (!words.empty()) {
    writeLine(*run.outputFile, "Bedingung ", words);
  }
}

}  // namespace zelmo
