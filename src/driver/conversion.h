// The one pass over a whole input: its lines go through the batch engine
// (batches.h), which converts them by the problem steps (problem_steps.h),
// and the output file is closed with "EndeProblem".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/batches.h"
#include "io/line_reader.h"
#include "record/run_context.h"

namespace zelmo {

// Which stream a fault of the run concerns.
enum class FaultPlace { none, input, outputFile, console, report };

// The outcome of a run: ok, or the stream that failed and the cause.
struct RunStatus {
  FaultPlace place = FaultPlace::none;
  std::string cause;
  bool ok() const { return place == FaultPlace::none; }
};

constexpr std::string_view INPUT_PAST_END = "Input past end of file";

// Converts the whole input in batches and finishes the output file, and
// writes the report's summary when there is one (the caller closes it). The
// caller prints the closing count once the output is in place, and
// finishes the console.
RunStatus convertInput(LineReader& input, RunContext& run, const BatchSettings& settings,
                       RunReport* report = nullptr);
// The run's own notes (the listing name, the option word) before the
// conversion, kept for the report when there is one.
void noteRunOptions(RunContext& run, std::string_view outputName, std::string_view runOptions,
                    RunReport* report, const std::vector<std::string>& otherFiles = {});
// "Problems converted:" and the count.
void writeClosingCount(RunContext& run);

// The conversion from bytes in memory, as the tests, the fuzzer and the
// benchmark use it: the output file and the console text come back in strings.
struct MemoryRun {
  std::string outputFile;
  std::string console;
  std::string report;  // when asked for
  RunStatus status;
};
// All in the calling thread unless the settings say otherwise.
MemoryRun convertBytes(std::string_view input, std::string_view outputName,
                       std::string_view runOptions, const BatchSettings& settings = {});
// The same with the report, as for `zelmo --report R inputName outputName`.
MemoryRun convertBytesWithReport(std::string_view input, std::string_view inputName,
                                 std::string_view outputName, std::string_view runOptions,
                                 const BatchSettings& settings = {});

}  // namespace zelmo
