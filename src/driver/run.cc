#include "driver/run.h"

#include <string>

#include "driver/batches.h"
#include "driver/command_line.h"
#include "driver/conversion.h"
#include "driver/file_io.h"
#include "driver/listing_name.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

constexpr std::string_view PROGRAM_NAME = "zelmo";
constexpr std::string_view CONSOLE_NAME = "standard output";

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

}  // namespace

int runCommandLine(std::string_view commandText, ByteSink& consoleSink, ByteSink& errors) {
  Output console = makeOutput(consoleSink, CONSOLE_LINE_END, CONSOLE_BUFFER_SIZE);
  CommandLine line = parseCommandLine(commandText);
  if (line.empty) return endWithUsage(console, errors, EXIT_DONE);
  if (!line.hasOutput) return endWithUsage(console, errors, EXIT_BAD_USAGE);

  std::string failure;
  FileSource input;
  if (!input.open(line.inputName, failure)) return endRun(console, errors, line.inputName, failure);
  writeText(console, "Vstupni soubor:  ");
  writeLine(console, upperAsciiCopy(line.inputName));
  if (line.outputName.empty()) return endWithUsage(console, errors, EXIT_BAD_USAGE);

  FileSink outputSink;
  if (!outputSink.create(line.outputName, failure))
    return endRun(console, errors, line.outputName, failure);
  writeText(console, "Vystupni soubor: ");
  writeLine(console, upperAsciiCopy(line.outputName));

  Output outputFile = makeOutput(outputSink, FILE_LINE_END);
  LineReader reader = makeLineReader(input);
  RunContext run;
  run.outputFile = &outputFile;
  run.console = &console;
  run.runOptions = line.runOptions;
  nameListingFile(run, line.outputName);
  RunStatus status = convertInput(reader, run, machineBatchSettings());
  if (!status.ok()) finishOutput(outputFile);  // keep what was written before the fault

  switch (status.place) {
    case FaultPlace::none: return endRun(console, errors, {}, {});
    case FaultPlace::input: return endRun(console, errors, line.inputName, status.cause);
    case FaultPlace::outputFile: return endRun(console, errors, line.outputName, status.cause);
    case FaultPlace::console: return endRun(console, errors, CONSOLE_NAME, status.cause);
  }
  return EXIT_FAULT;
}

}  // namespace zelmo
