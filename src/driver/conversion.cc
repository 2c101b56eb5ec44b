#include "driver/conversion.h"

#include "driver/batches.h"
#include "driver/listing_name.h"
#include "driver/command_line.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

// A failed write comes first: the writing stops there, and the reading may
// already have gone further.
RunStatus faultOf(const LineReader& input, const RunContext& run) {
  if (run.outputFile->failed) return {FaultPlace::outputFile, run.outputFile->failure};
  if (run.console->failed) return {FaultPlace::console, run.console->failure};
  if (input.failed()) return {FaultPlace::input, input.failure()};
  return {};
}

}  // namespace

RunStatus convertInput(LineReader& input, RunContext& run, const BatchSettings& settings) {
  bool complete = convertBatches(input, run, settings);
  RunStatus fault = faultOf(input, run);
  if (!fault.ok() || !complete) {
    // What was converted before a record cut short is kept: it must be
    // written whole, or the fault of the output is the one to report.
    flushOutput(*run.outputFile);
    fault = faultOf(input, run);
    if (fault.ok()) fault = {FaultPlace::input, std::string(INPUT_PAST_END)};
    return fault;
  }
  writeLine(*run.outputFile, "EndeProblem");
  if (!finishOutput(*run.outputFile)) return faultOf(input, run);
  return faultOf(input, run);
}

void writeClosingCount(RunContext& run) {
  writeText(*run.console, "Problems converted:");
  writeLine(*run.console, consoleNumber(run.problemNumber));
}

MemoryRun convertBytes(std::string_view input, std::string_view outputName,
                       std::string_view runOptions, const BatchSettings& settings) {
  MemorySource source(input);
  MemorySink outputSink;
  MemorySink consoleSink;
  Output outputFile = makeOutput(outputSink, FILE_LINE_END);
  Output console = makeOutput(consoleSink, CONSOLE_LINE_END, CONSOLE_BUFFER_SIZE);
  LineReader reader = makeLineReader(source);
  RunContext run;
  run.outputFile = &outputFile;
  run.console = &console;
  run.runOptions = upperAsciiCopy(runOptions);
  MemoryRun result;
  if (startReading(reader) == InputStart::utf16) {
    result.status = {FaultPlace::input, std::string(UTF16_INPUT)};
    return result;
  }
  nameListingFile(run, outputName);
  warnOfUnreadOptions(run, runOptions);
  result.status = convertInput(reader, run, settings);
  if (result.status.ok()) writeClosingCount(run);
  flushOutput(outputFile);
  flushOutput(console);
  result.outputFile = std::move(outputSink.data);
  result.console = std::move(consoleSink.data);
  return result;
}

}  // namespace zelmo
