#include <string>

#include "conditions/condition_tables.h"
#include "conditions/conditions.h"
#include "conditions/name_search.h"
#include "driver/report.h"
#include "text/bytes.h"

namespace zelmo {

void appendNamedConditions(Problem& problem, RunContext& run) {
  const ProblemRecord& record = problem.record;
  NameSet named = findConditionNames(record.problemText);
  if (named.none()) return;

  const std::size_t* textNames = textRowNames();
  for (std::size_t row = 0; row < TEXT_CONDITION_TABLE_SIZE; ++row) {
    if (!named.test(textNames[row])) continue;
    const TextConditionRow& condition = TEXT_CONDITION_TABLE[row];
    if (condition.form == WordForm::bare) {
      problem.conditionWords += condition.word;
      continue;
    }
    // Written bare, such a word would make the solver take the next line
    // as its list.
    std::string_view word = condition.word.substr(1);
    writeRemark(run, "!!! condition needs a list: " + std::string(word));
    writeDiagnostic(run, " - condition needs a list: " + std::string(word));
  }

  std::string_view missingCodeWord;
  const std::size_t* checkNames = checkRowNames();
  for (std::size_t row = 0; row < CODE_CHECK_TABLE_SIZE; ++row) {
    const CodeCheckRow& check = CODE_CHECK_TABLE[row];
    const std::string& field =
        check.field == CodeField::parameters ? record.parameters : record.parameterGroup;
    if (named.test(checkNames[row]) && !contains(field, check.code)) missingCodeWord = check.word;
  }
  if (missingCodeWord.empty()) return;
  writeRemark(run, "!!!without MORDEX parameter for " + std::string(missingCodeWord));
  writeDiagnostic(run, " - without MORDEX parameter for " + std::string(missingCodeWord));
}

}  // namespace zelmo
