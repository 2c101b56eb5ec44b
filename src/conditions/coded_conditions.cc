#include <string>

#include "conditions/conditions.h"
#include "record/diagnostics.h"
#include "text/bytes.h"
#include "text/solver_syntax.h"

namespace zelmo {

namespace {

struct CodeWord {
  std::string_view code;
  std::string_view word;
};

// Each hit replaces the word: the last code present in table order wins.
constexpr CodeWord CIRCE_CODES[] = {
    {"C", "Circe"},
    {"C1", "SpiegelCirce"},
    {"C2", "PlatzwechselCirce"},
    {"C3", "CouscousCirce"},
    {"C4", "Marscirce"},
    {"C5", "EquipollentsCirce"},
};

// Each hit appends its word.
constexpr CodeWord ADDITIVE_CODES[] = {
    {"M", " Madrasi"},
    {"M1", " RexInklusive"},
    {"G", " Sentinelles"},
};

// Each hit replaces the word; "^9" has no word for the solver.
constexpr CodeWord MOVER_CODES[] = {
    {"^", " SchwarzerLaengstzueger"},
    {"^1", " SchwarzerKuerzestzueger"},
    {"^2", " SchwarzerLaengstzueger WeisserLaengstzueger"},
    {"^3", " SchwarzerKuerzestzueger WeisserKuerzestzueger"},
    {"^4", " WeisserLaengstzueger"},
    {"^5", " WeisserKuerzestzueger"},
    {"^8", " AlphabetischesSchach"},
    {"^9", ""},
};

// Of these, the last present gives the group's word.
constexpr CodeWord REPLACING_GROUP_CODES[] = {
    {"@(K", " KoeKo"},
    {"@(G", " Gitterschach"},
    {"@(GK", " KontaktGitter"},
    {"@(KG", " KontaktGitter"},
};

// Each of these present appends its word after it.
constexpr CodeWord ADDED_GROUP_CODES[] = {
    {"@(M", " MonochromesSchach"},
    {"@(B", " BichromesSchach"},
    {"@(O", " Ohneschlag"},
};

// Whether every code of a table starts with the same byte as its first.
constexpr bool shareFirstByte(const CodeWord* codes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (codes[i].code.empty() || codes[i].code[0] != codes[0].code[0]) return false;
  return true;
}
static_assert(shareFirstByte(CIRCE_CODES, std::size(CIRCE_CODES)));
static_assert(shareFirstByte(MOVER_CODES, std::size(MOVER_CODES)));
static_assert(shareFirstByte(REPLACING_GROUP_CODES, std::size(REPLACING_GROUP_CODES)));

// The codes of a table share their first byte (checked above), so without
// that byte none of them is searched for.
std::string_view lastPresentWord(std::string_view parameters, const CodeWord* codes, std::size_t count) {
  std::string_view word;
  if (!contains(parameters, codes[0].code[0])) return word;
  for (std::size_t i = 0; i < count; ++i)
    if (contains(parameters, codes[i].code)) word = codes[i].word;
  return word;
}

void appendGroupWord(const std::string& group, std::string& words, RunContext& run) {
  std::string groupWord(lastPresentWord(group, REPLACING_GROUP_CODES, std::size(REPLACING_GROUP_CODES)));
  for (const CodeWord& added : ADDED_GROUP_CODES)
    if (contains(group, added.code)) groupWord += added.word;
  if (std::size_t imitator = findFirst(group, "@(I")) {
    // Without a square the solver would take the next word as the
    // imitator's squares.
    std::string_view square = part(group, imitator + 3, 2);
    if (isSolverSquare(square)) {
      groupWord += " Imitator ";
      groupWord += square;
    } else {
      reportFault(run, "!!! condition needs a square: Imitator", " - condition needs a square: Imitator");
    }
  }
  words += groupWord;
}

}  // namespace

void writeConditions(Problem& problem, RunContext& run) {
  const ProblemRecord& record = problem.record;
  const std::string& parameters = record.parameters;
  std::string& words = problem.conditionWords;
  if (!parameters.empty()) {
    words += lastPresentWord(parameters, CIRCE_CODES, std::size(CIRCE_CODES));
    for (const CodeWord& additive : ADDITIVE_CODES)
      if (contains(parameters, additive.code)) words += additive.word;
    if (contains(parameters, '^')) {
      words += lastPresentWord(parameters, MOVER_CODES, std::size(MOVER_CODES));
      if (contains(parameters, "^9")) reportRemark(run, "!!! condition not for POPEYE");
    }
  }
  if (!record.parameterGroup.empty()) appendGroupWord(record.parameterGroup, words, run);
  appendNamedConditions(problem, run);
  if (!words.empty()) {
    writeLine(*run.outputFile, "Bedingung ", words);
  }
}

}  // namespace zelmo
