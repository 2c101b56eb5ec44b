#include "driver/run.h"

#include <new>
#include <string>

#include "driver/batches.h"
#include "driver/command_line.h"
#include "driver/conversion.h"
#include "io/file_io.h"
#include "driver/listing_name.h"
#include "io/output_file.h"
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

// Converts the opened input into the created output and puts the output in
// place: after a complete run, and after one whose input ends inside a
// record (what was converted is kept). Any other fault leaves the name as
// it was.
int convertFiles(const CommandLine& line, LineReader& reader, OutputFile& outputSink, Output& console,
                 ByteSink& errors) {
  Output outputFile = makeOutput(outputSink, FILE_LINE_END);
  RunContext run;
  run.outputFile = &outputFile;
  run.console = &console;
  run.runOptions = upperAsciiCopy(line.runOptions);
  nameListingFile(run, line.outputName);
  warnOfUnreadOptions(run, line.runOptions);
  RunStatus status = convertInput(reader, run, machineBatchSettings());
  // A console that cannot be written fails the run before the output is
  // put in place.
  if (status.ok() && !flushOutput(console)) status = {FaultPlace::console, console.failure};
  bool keep = status.ok() || (status.place == FaultPlace::input && status.cause == INPUT_PAST_END);
  // The file cut short by the input is closed here; a complete one was
  // closed by the conversion. Either must close cleanly to be kept.
  if (keep && !status.ok() && !finishOutput(outputFile)) {
    status = {FaultPlace::outputFile, outputFile.failure};
    keep = false;
  }
  if (keep && !outputSink.commit()) {
    status = {FaultPlace::outputFile, outputSink.errorText()};
    keep = false;
  }
  if (!keep) outputSink.discard();
  if (status.ok()) writeClosingCount(run);
  switch (status.place) {
    case FaultPlace::none: return endRun(console, errors, {}, {});
    case FaultPlace::input: return endRun(console, errors, line.inputName, status.cause);
    case FaultPlace::outputFile: return endRun(console, errors, line.outputName, status.cause);
    case FaultPlace::console: return endRun(console, errors, CONSOLE_NAME, status.cause);
  }
  return EXIT_FAULT;
}

}  // namespace

int runProgram(const std::vector<std::string>& arguments, ByteSink& consoleSink, ByteSink& errors) {
  Output console = makeOutput(consoleSink, CONSOLE_LINE_END, CONSOLE_BUFFER_SIZE);
  CommandLine line = parseArguments(arguments);
  switch (line.request) {
    case Request::usage: return endWithUsage(console, errors, EXIT_DONE);
    case Request::help: return endWithUsage(console, errors, EXIT_DONE);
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
  writeText(console, "Vstupni soubor:  ");
  writeLine(console, upperAsciiCopy(line.inputName));
  if (line.outputName.empty()) return endWithUsage(console, errors, EXIT_BAD_USAGE);

  OutputFile outputSink;
  if (!outputSink.create(line.outputName, failure))
    return endRun(console, errors, line.outputName, failure);
  writeText(console, "Vystupni soubor: ");
  writeLine(console, upperAsciiCopy(line.outputName));
  try {
    return convertFiles(line, reader, outputSink, console, errors);
  } catch (const std::bad_alloc&) {
    outputSink.discard();
    return endRun(console, errors, line.inputName, OUT_OF_MEMORY);
  }
}

}  // namespace zelmo
