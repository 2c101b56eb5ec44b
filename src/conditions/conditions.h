// Fairy conditions: the parameter codes of the record and the condition
// names of its texts, written as the "Bedingung " line.
#pragma once

#include "record/problem_record.h"

namespace zelmo {

// Collects the condition words of the codes and the names and writes the
// "Bedingung " line when there is one.
void writeConditions(Problem& problem, RunContext& run);
// Appends the words of the conditions named in the problem text, and reports
// a named condition whose code the record lacks.
void appendNamedConditions(Problem& problem, RunContext& run);

}  // namespace zelmo
