#include "driver/conversion.h"

#include <optional>

#include "driver/batches.h"
#include "driver/listing_name.h"
#include "driver/command_line.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

// A failed write comes first: the writing stops there, and the reading may
// already have gone further.
RunStatus faultOf(const LineReader& input, const RunContext& run, RunReport* report) {
  if (run.outputFile->failed()) return {FaultPlace::outputFile, run.outputFile->failure()};
  if (run.console->failed()) return {FaultPlace::console, run.console->failure()};
  if (report != nullptr && report->page().failed()) return {FaultPlace::report, report->page().failure()};
  if (input.failed()) return {FaultPlace::input, input.failure()};
  return {};
}

// The report's summary, for a run that ended well or in a record cut short.
RunStatus finishReport(RunReport* report, const RunStatus& status) {
  if (report == nullptr) return status;
  bool written = report->finish(status.cause) && report->page().flush();
  if (written) return status;
  if (report->page().failed()) return {FaultPlace::report, report->page().failure()};
  return {FaultPlace::report, report->spoolFailure()};
}

}  // namespace

RunStatus convertInput(LineReader& input, RunContext& run, const BatchSettings& settings,
                       RunReport* report) {
  if (report != nullptr) report->start();
  bool complete = convertBatches(input, run, settings, report);
  RunStatus fault = faultOf(input, run, report);
  if (!fault.ok() || !complete) {
    // What was converted before a record cut short is kept: it must be
    // written whole, or the fault of the output is the one to report.
    run.outputFile->flush();
    fault = faultOf(input, run, report);
    if (!fault.ok()) return fault;
    return finishReport(report, {FaultPlace::input, std::string(INPUT_PAST_END)});
  }
  run.outputFile->writeLine("EndeProblem");
  run.outputFile->finish();
  fault = faultOf(input, run, report);
  if (!fault.ok()) return fault;
  return finishReport(report, fault);
}

void noteRunOptions(RunContext& run, std::string_view outputName, std::string_view runOptions,
                    RunReport* report, const std::vector<std::string>& otherFiles) {
  // The notes go to the run's own list; the conversion's threads must not
  // see it.
  if (report != nullptr) run.listener = report;
  nameListingFile(run, outputName, otherFiles);
  warnOfUnreadOptions(run, runOptions);
  run.listener = nullptr;
}

void writeClosingCount(RunContext& run) {
  run.console->writeText("Problems converted:");
  run.console->writeLine(consoleNumber(run.problemNumber));
}

namespace {

MemoryRun convertInMemory(std::string_view input, std::string_view outputName, std::string_view runOptions,
                          const BatchSettings& settings, const std::string* reportInputName) {
  MemorySource source(input);
  MemorySink outputSink;
  MemorySink consoleSink;
  MemorySink reportSink;
  Output outputFile(outputSink, FILE_LINE_END);
  Output console(consoleSink, CONSOLE_LINE_END, CONSOLE_BUFFER_SIZE);
  Output page(reportSink, CONSOLE_LINE_END);
  std::optional<RunReport> report;
  if (reportInputName != nullptr) report.emplace(page, *reportInputName, std::string(outputName));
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
  RunReport* reportOrNull = report ? &*report : nullptr;
  noteRunOptions(run, outputName, runOptions, reportOrNull);
  result.status = convertInput(reader, run, settings, reportOrNull);
  if (result.status.ok()) writeClosingCount(run);
  outputFile.flush();
  console.flush();
  page.flush();
  result.outputFile = std::move(outputSink.data);
  result.console = std::move(consoleSink.data);
  result.report = std::move(reportSink.data);
  return result;
}

}  // namespace

MemoryRun convertBytes(std::string_view input, std::string_view outputName,
                       std::string_view runOptions, const BatchSettings& settings) {
  return convertInMemory(input, outputName, runOptions, settings, nullptr);
}

MemoryRun convertBytesWithReport(std::string_view input, std::string_view inputName,
                                 std::string_view outputName, std::string_view runOptions,
                                 const BatchSettings& settings) {
  std::string name(inputName);
  return convertInMemory(input, outputName, runOptions, settings, &name);
}

}  // namespace zelmo
