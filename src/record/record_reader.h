// Reading a problem's record lines after its size line.
#pragma once

#include <string_view>

#include "io/line_reader.h"
#include "record/problem_record.h"

namespace zelmo {

// Reads record lines 2 to 4 after `sizeLine`, echoes them, sets the lines and
// the board numbers, writes the board remarks. False when the input ends (or
// fails) before the record is complete.
bool readProblemRecord(LineReader& input, std::string_view sizeLine, ProblemRecord& record,
                       RunContext& run);

}  // namespace zelmo
