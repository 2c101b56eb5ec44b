// The condition tables: conditions named in the problem texts, and the
// named conditions whose parameter code the record should carry.
#pragma once

#include <cstddef>
#include <string_view>

namespace zelmo {

// A condition word the solver takes only with a list of squares or pieces,
// which the record cannot give.
enum class WordForm { bare, needsList };

struct TextConditionRow {
  std::string_view name;
  std::string_view word;  // with its leading blank
  WordForm form;
};

enum class CodeField { parameters, parameterGroup };

struct CodeCheckRow {
  std::string_view name;
  std::string_view code;
  CodeField field;
  std::string_view word;  // names the condition in the report only
};

extern const TextConditionRow TEXT_CONDITION_TABLE[];
extern const std::size_t TEXT_CONDITION_TABLE_SIZE;
extern const CodeCheckRow CODE_CHECK_TABLE[];
extern const std::size_t CODE_CHECK_TABLE_SIZE;

}  // namespace zelmo
