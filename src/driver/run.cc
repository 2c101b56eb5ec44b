#include "driver/run.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

#include "driver/batches.h"
#include "driver/command_line.h"
#include "driver/conversion.h"
#include "driver/listing_name.h"
#include "io/file_set.h"
#include "report/run_report.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

constexpr std::string_view PROGRAM_NAME = "zelmo";
constexpr std::string_view CONSOLE_NAME = "standard output";
constexpr std::string_view OUT_OF_MEMORY = "out of memory";

// Ends the console and reports a fault of the run; returns the exit status.
int endRun(Output& console, ByteSink& errors, std::string_view file, std::string_view cause) {
  bool consoleOk = finishOutput(console);
  if (cause.empty() && !consoleOk) {
    file = CONSOLE_NAME;
    cause = console.failure;
  }
  if (cause.empty()) return EXIT_DONE;
  std::string message(PROGRAM_NAME);
  message += ": ";
  message += file;
  message += ": ";
  message += cause;
  message += CONSOLE_LINE_END;
  errors.write(message.data(), message.size());
  errors.finish();
  return EXIT_FAULT;
}

int endWithUsage(Output& console, ByteSink& errors, int status) {
  showUsage(console);
  int end = endRun(console, errors, {}, {});
  return end == EXIT_DONE ? status : end;
}

// The report being written beside the output: its file, and the page and
// run report over it.
struct ReportFile {
  std::unique_ptr<StagedSink> sink;
  Output page;
  std::optional<RunReport> report;
};

// Converts the opened input into the created output (and report) and puts
// them in place: after a complete run, and after one whose input ends
// inside a record (what was converted is kept). Any other fault leaves the
// names as they were.
int convertFiles(const CommandLine& line, LineReader& reader, StagedSink& outputSink, ReportFile* reportFile,
                 const BatchSettings& settings, Output& console, ByteSink& errors) {
  Output outputFile = makeOutput(outputSink, FILE_LINE_END);
  RunContext run;
  run.outputFile = &outputFile;
  run.console = &console;
  run.runOptions = upperAsciiCopy(line.runOptions);
  RunReport* report = nullptr;
  if (reportFile != nullptr) {
    reportFile->page = makeOutput(*reportFile->sink, CONSOLE_LINE_END);
    report = &reportFile->report.emplace(reportFile->page, line.inputName, line.outputName);
  }
  noteRunOptions(run, line.outputName, line.runOptions, report);
  RunStatus status = convertInput(reader, run, settings, report);
  // A console that cannot be written fails the run before the output is
  // put in place.
  if (status.ok() && !flushOutput(console)) status = {FaultPlace::console, console.failure};
  bool keep = status.ok() || (status.place == FaultPlace::input && status.cause == INPUT_PAST_END);
  // The file cut short by the input is closed here; a complete one was
  // closed by the conversion. Either must close cleanly to be kept, and so
  // must the report.
  if (keep && !status.ok() && !finishOutput(outputFile)) {
    status = {FaultPlace::outputFile, outputFile.failure};
    keep = false;
  }
  if (keep && report != nullptr && !finishOutput(reportFile->page)) {
    status = {FaultPlace::report, reportFile->page.failure};
    keep = false;
  }
  if (keep && !outputSink.commit()) {
    status = {FaultPlace::outputFile, outputSink.errorText()};
    keep = false;
  }
  if (keep && report != nullptr && !reportFile->sink->commit()) {
    status = {FaultPlace::report, reportFile->sink->errorText()};
    keep = false;
  }
  if (!keep) {
    outputSink.discard();
    if (reportFile != nullptr) reportFile->sink->discard();
  }
  if (status.ok()) writeClosingCount(run);
  switch (status.place) {
    case FaultPlace::none: return endRun(console, errors, {}, {});
    case FaultPlace::input: return endRun(console, errors, line.inputName, status.cause);
    case FaultPlace::outputFile: return endRun(console, errors, line.outputName, status.cause);
    case FaultPlace::console: return endRun(console, errors, CONSOLE_NAME, status.cause);
    case FaultPlace::report: return endRun(console, errors, line.reportName, status.cause);
  }
  return EXIT_FAULT;
}

// Why the report must not be written under its name, or empty.
std::string reportNameFault(const CommandLine& line, FileSet& files) {
  std::string clash = files.outputFault(line.reportName);
  if (!clash.empty()) return clash;
  if (!line.outputName.empty() && files.sameFile(line.reportName, line.outputName)) return "is the output file";
  return {};
}

}  // namespace

int runProgram(const std::vector<std::string>& arguments, ByteSink& consoleSink, ByteSink& errors) {
  SystemFiles files;
  return runProgram(arguments, files, machineBatchSettings(), consoleSink, errors);
}

int runProgram(const std::vector<std::string>& arguments, FileSet& files, const BatchSettings& settings,
               ByteSink& consoleSink, ByteSink& errors) {
  Output console = makeOutput(consoleSink, CONSOLE_LINE_END, CONSOLE_BUFFER_SIZE);
  CommandLine line = parseArguments(arguments);
  switch (line.request) {
    case Request::usage: return endWithUsage(console, errors, EXIT_DONE);
    case Request::help:
      showHelp(console);
      return endRun(console, errors, {}, {});
    case Request::version:
      showVersion(console);
      return endRun(console, errors, {}, {});
    case Request::convert: break;
  }
  if (!line.hasOutput) return endWithUsage(console, errors, EXIT_BAD_USAGE);

  // The input must be readable, and the output none of the program's own
  // files, before any file is touched or anything is printed.
  std::string failure;
  std::unique_ptr<ByteSource> input = files.openInput(line.inputName, failure);
  if (!input) return endRun(console, errors, line.inputName, failure);
  LineReader reader = makeLineReader(*input);
  switch (startReading(reader)) {
    case InputStart::failed: return endRun(console, errors, line.inputName, reader.failure());
    case InputStart::utf16: return endRun(console, errors, line.inputName, UTF16_INPUT);
    case InputStart::text: break;
  }
  if (!line.outputName.empty()) {
    std::string clash = files.outputFault(line.outputName);
    if (!clash.empty()) return endRun(console, errors, line.outputName, clash);
  }
  if (line.hasReport) {
    std::string clash = reportNameFault(line, files);
    if (!clash.empty()) return endRun(console, errors, line.reportName, clash);
  }
  writeText(console, "Vstupni soubor:  ");
  writeLine(console, upperAsciiCopy(line.inputName));
  if (line.outputName.empty()) return endWithUsage(console, errors, EXIT_BAD_USAGE);

  std::unique_ptr<StagedSink> outputSink = files.createOutput(line.outputName, OutputRules{}, failure);
  if (!outputSink) return endRun(console, errors, line.outputName, failure);
  writeText(console, "Vystupni soubor: ");
  writeLine(console, upperAsciiCopy(line.outputName));
  std::optional<ReportFile> reportFile;
  if (line.hasReport) {
    reportFile.emplace().sink = files.createOutput(line.reportName, OutputRules{}, failure);
    if (!reportFile->sink) {
      outputSink->discard();
      return endRun(console, errors, line.reportName, failure);
    }
  }
  try {
    return convertFiles(line, reader, *outputSink, reportFile ? &*reportFile : nullptr, settings, console, errors);
  } catch (const std::bad_alloc&) {
    outputSink->discard();
    if (reportFile) reportFile->sink->discard();
    return endRun(console, errors, line.inputName, OUT_OF_MEMORY);
  }
}

BytesRun runOnBytes(std::string_view input, const std::string& inputName, const std::string& outputName,
                    const std::string& runOptions) {
  BytesRun result;
  result.reportName = outputName + ".html";
  while (result.reportName == inputName) result.reportName += ".html";
  std::vector<std::string> arguments = {"--report", result.reportName, inputName, outputName};
  if (!runOptions.empty()) arguments.push_back(runOptions);
  MemoryFiles files;
  files.inputs[inputName] = input;
  MemorySink console;
  MemorySink errors;
  result.status = runProgram(arguments, files, BatchSettings{}, console, errors);
  result.console = std::move(console.data);
  result.errors = std::move(errors.data);
  result.outputFile = std::move(files.outputs[outputName]);
  result.report = std::move(files.outputs[result.reportName]);
  return result;
}

}  // namespace zelmo
