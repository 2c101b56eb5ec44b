// The one pass over the input: every line is either the start of a problem,
// which is converted whole by a fixed sequence of steps, or free text, which
// is kept as remark lines. The lines come in batches (batches.h).
#pragma once

#include <string>
#include <string_view>

#include "driver/batches.h"
#include "driver/line_reader.h"
#include "driver/problem_record.h"
#include "driver/run_context.h"

namespace zelmo {

// Which stream a fault of the run concerns.
enum class FaultPlace { none, input, outputFile, console };

// The outcome of a run: ok, or the stream that failed and the cause.
struct RunStatus {
  FaultPlace place = FaultPlace::none;
  std::string cause;
  bool ok() const { return place == FaultPlace::none; }
};

constexpr std::string_view INPUT_PAST_END = "Input past end of file";

// A size line, " 8 8 0" and the like, starts a problem record.
constexpr std::size_t SIZE_LINE_LENGTH = 6;

// "10", or a blank followed by one of the digits 1 to 9.
inline bool isBoardSize(char first, char second) {
  if (first == '1' && second == '0') return true;
  return first == ' ' && second >= '1' && second <= '9';
}

inline bool isProblemStart(std::string_view line) {
  if (line == " 8 8 0") return true;
  return line.size() == SIZE_LINE_LENGTH && isBoardSize(line[0], line[1]) &&
         isBoardSize(line[2], line[3]) && line[4] == ' ' && line[5] >= '0' && line[5] <= '3';
}

// Writes a line that is no problem's as remark lines; `continuation` when it
// goes on a line begun earlier. A line shaped like a size line but not one
// gets a hint on the console.
void writeFreeText(RunContext& run, std::string_view line, bool continuation = false);
// Converts the problem whose size line has just been read. False when the
// input ended (or failed) inside the record.
bool convertProblem(LineReader& input, const std::string& sizeLine, Problem& problem,
                    RunContext& run);

// Converts lines until the reader has no more; the first one goes on a line
// begun earlier when `continuesLine`. False when the input ended inside a
// record.
bool convertLines(LineReader& input, Problem& problem, RunContext& run, bool continuesLine);

// Converts the whole input in batches and finishes the output file. The
// caller prints the closing count once the output is in place, and
// finishes the console.
RunStatus convertInput(LineReader& input, RunContext& run, const BatchSettings& settings);
// "Problems converted:" and the count.
void writeClosingCount(RunContext& run);

// The conversion from bytes in memory, as the tests, the fuzzer and the
// benchmark use it: the output file and the console text come back in strings.
struct MemoryRun {
  std::string outputFile;
  std::string console;
  RunStatus status;
};
// All in the calling thread unless the settings say otherwise.
MemoryRun convertBytes(std::string_view input, std::string_view outputName,
                       std::string_view runOptions, const BatchSettings& settings = {});

}  // namespace zelmo
