// Fairy conditions: the parameter codes of the record and the condition
// names of its texts, written as the "Bedingung " line.
#pragma once

#include <string>
#include <string_view>

#include "record/problem_record.h"

namespace zelmo {

// Collects the condition words of the codes and the names and writes the
// "Bedingung " line when there is one.
void writeConditions(Problem& problem, RunContext& run);
// Appends the words of the conditions named in the problem text, and reports
// a named condition whose code the record lacks.
void appendNamedConditions(Problem& problem, RunContext& run);
// Leaves out of the condition words every "RexInklusive" that does not
// stand straight after a condition the solver attaches it to, or that
// follows another one there. True when any was left out.
bool leaveOutUnattachedRexInclusive(std::string& words);
// Whether the position step writes a piece on `square`, a square of the
// solver's board in either case, from the record's piece lines.
bool pieceWrittenOn(const ProblemRecord& record, std::string_view square);

}  // namespace zelmo
