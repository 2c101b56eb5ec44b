// The conversion of the lines of the input: each line is either the start
// of a problem, converted whole by the fixed sequence of steps in
// convertProblem, or free text, kept as remark lines.
#pragma once

#include <string>
#include <string_view>

#include "io/line_reader.h"
#include "position/position_work.h"
#include "record/problem_record.h"
#include "record/run_context.h"
#include "report/problem_reporter.h"

namespace zelmo {

// What one converting thread keeps from problem to problem: the problem
// the steps share, and the position step's working storage.
struct ProblemStorage {
  Problem problem;
  PositionWork positionWork;
  ProblemReporter* reporter = nullptr;  // when the run writes a report
  std::string line;  // a line that had to be put together from the input
};

// Writes a line that is no problem's as remark lines; `continuation` when it
// goes on a line begun earlier. A line shaped like a size line but not one
// gets a hint on the console.
void writeFreeText(RunContext& run, std::string_view line, bool continuation = false);
// Converts the problem whose size line has just been read. False when the
// input ended (or failed) inside the record.
bool convertProblem(LineReader& input, std::string_view sizeLine, ProblemStorage& storage,
                    RunContext& run);

// Converts lines until the reader has no more; the first one goes on a line
// begun earlier when `continuesLine`. False when the input ended inside a
// record.
bool convertLines(LineReader& input, ProblemStorage& storage, RunContext& run, bool continuesLine);

// Converts lines straight from the input, with no batch between, until it
// has no more or about `stretchBytes` have been read. A free-text line
// that does not lie whole in the reader's buffer is taken in parts of
// `partBytes`, a whole number of remark lines, as the batch cutter takes
// it. True when input is left; `complete` is false when the input ended
// inside a record.
bool convertStretch(LineReader& input, ProblemStorage& storage, RunContext& run, std::size_t partBytes,
                    std::size_t stretchBytes, bool& complete);

}  // namespace zelmo
