#include "driver/run.h"

#include <new>
#include <optional>
#include <string>

#include "driver/batches.h"
#include "driver/command_line.h"
#include "driver/conversion.h"
#include "io/file_io.h"
#include "driver/listing_name.h"
#include "io/output_file.h"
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
  OutputFile sink;
  Output page;
  std::optional<RunReport> report;
};

// Converts the opened input into the created output (and report) and puts
// them in place: after a complete run, and after one whose input ends
// inside a record (what was converted is kept). Any other fault leaves the
// names as they were.
int convertFiles(const CommandLine& line, LineReader& reader, OutputFile& outputSink, ReportFile* reportFile,
                 Output& console, ByteSink& errors) {
  Output outputFile = makeOutput(outputSink, FILE_LINE_END);
  RunContext run;
  run.outputFile = &outputFile;
  run.console = &console;
  run.runOptions = upperAsciiCopy(line.runOptions);
  RunReport* report = nullptr;
  if (reportFile != nullptr) {
    reportFile->page = makeOutput(reportFile->sink, CONSOLE_LINE_END);
    report = &reportFile->report.emplace(reportFile->page, line.inputName, line.outputName);
  }
  noteRunOptions(run, line.outputName, line.runOptions, report);
  RunStatus status = convertInput(reader, run, machineBatchSettings(), report);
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
  if (keep && report != nullptr && !reportFile->sink.commit()) {
    status = {FaultPlace::report, reportFile->sink.errorText()};
    keep = false;
  }
  if (!keep) {
    outputSink.discard();
    if (reportFile != nullptr) reportFile->sink.discard();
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
std::string reportNameFault(const CommandLine& line, int inputDescriptor) {
  std::string clash = sameFileFault(line.reportName, inputDescriptor);
  if (!clash.empty()) return clash;
  if (!line.outputName.empty() && namesOneFile(line.reportName, line.outputName)) return "is the output file";
  return {};
}

}  // namespace

int runProgram(const std::vector<std::string>& arguments, ByteSink& consoleSink, ByteSink& errors) {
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
  FileSource input;
  if (!input.open(line.inputName, failure)) return endRun(console, errors, line.inputName, failure);
  LineReader reader = makeLineReader(input);
  switch (startReading(reader)) {
    case InputStart::failed: return endRun(console, errors, line.inputName, reader.failure());
    case InputStart::utf16: return endRun(console, errors, line.inputName, UTF16_INPUT);
    case InputStart::text: break;
  }
  if (!line.outputName.empty()) {
    std::string clash = sameFileFault(line.outputName, input.descriptor());
    if (!clash.empty()) return endRun(console, errors, line.outputName, clash);
  }
  if (line.hasReport) {
    std::string clash = reportNameFault(line, input.descriptor());
    if (!clash.empty()) return endRun(console, errors, line.reportName, clash);
  }
  writeText(console, "Vstupni soubor:  ");
  writeLine(console, upperAsciiCopy(line.inputName));
  if (line.outputName.empty()) return endWithUsage(console, errors, EXIT_BAD_USAGE);

  OutputFile outputSink;
  if (!outputSink.create(line.outputName, failure))
    return endRun(console, errors, line.outputName, failure);
  writeText(console, "Vystupni soubor: ");
  writeLine(console, upperAsciiCopy(line.outputName));
  std::optional<ReportFile> reportFile;
  if (line.hasReport && !reportFile.emplace().sink.create(line.reportName, failure)) {
    outputSink.discard();
    return endRun(console, errors, line.reportName, failure);
  }
  try {
    return convertFiles(line, reader, outputSink, reportFile ? &*reportFile : nullptr, console, errors);
  } catch (const std::bad_alloc&) {
    outputSink.discard();
    if (reportFile) reportFile->sink.discard();
    return endRun(console, errors, line.inputName, OUT_OF_MEMORY);
  }
}

}  // namespace zelmo
