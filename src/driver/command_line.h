// Taking the command line apart: input name, output name and run options.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/output.h"
#include "record/run_context.h"

namespace zelmo {

enum class Request { convert, usage, help, version };

struct CommandLine {
  Request request = Request::convert;
  bool hasOutput = false;  // a second argument follows the input name
  std::string inputName;
  std::string outputName;  // may be empty when the second argument is
  std::string runOptions;  // as typed
  bool hasReport = false;  // "--report NAME" stood in front of the names
  std::string reportName;
};

// The arguments after the program name: the input name, the output name
// (each taken whole, blanks included), and the option word, made of the
// further arguments joined by blanks. Empty arguments before the input name
// are passed over, as blanks before it are. "--report NAME" in front of the
// names asks for the HTML report; without its name the command line names
// no output.
CommandLine parseArguments(const std::vector<std::string>& arguments);
void showUsage(Output& console);
// The usage text and what the options mean.
void showHelp(Output& console);
void showVersion(Output& console);
// A console warning for an option word that holds more than "AU", T, X
// (in either case) and blanks: only those are read, so a file name typed as
// a third word would set options unseen.
void warnOfUnreadOptions(RunContext& run, std::string_view runOptions);

}  // namespace zelmo
