#include <bit>
#include <string>

#include "conditions/condition_tables.h"
#include "conditions/conditions.h"
#include "conditions/name_search.h"
#include "record/diagnostics.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

// Appends the word of a named condition, or reports that it needs a list.
void appendTextCondition(const TextConditionRow& condition, Problem& problem, RunContext& run) {
  if (condition.form == WordForm::bare) {
    problem.conditionWords += condition.word;
    return;
  }
  // Written bare, such a word would make the solver take the next line as
  // its list.
  raiseDiagnostic(run, Diagnostic::conditionNeedsList, {condition.word.substr(1)});
}

}  // namespace

void appendNamedConditions(Problem& problem, RunContext& run) {
  const ProblemRecord& record = problem.record;
  NamedRows rows = findConditionRows(record.problemText);
  if (rows.empty()) return;

  for (std::size_t word = 0; word < 2; ++word) {
    for (std::uint64_t bits = rows.textRows[word]; bits != 0; bits &= bits - 1) {
      appendTextCondition(TEXT_CONDITION_TABLE[64 * word + std::countr_zero(bits)], problem, run);
    }
  }

  std::string_view missingCodeWord;
  for (std::uint32_t bits = rows.checkRows; bits != 0; bits &= bits - 1) {
    const CodeCheckRow& check = CODE_CHECK_TABLE[std::countr_zero(bits)];
    const std::string& field =
        check.field == CodeField::parameters ? record.parameters : record.parameterGroup;
    if (!contains(field, check.code)) missingCodeWord = check.word;
  }
  if (missingCodeWord.empty()) return;
  raiseDiagnostic(run, Diagnostic::namedConditionWithoutCode, {missingCodeWord});
}

}  // namespace zelmo
