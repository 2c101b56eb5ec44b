// Taking the command line apart: input name, output name and run options.
#pragma once

#include <string>
#include <string_view>

#include "driver/output.h"

namespace zelmo {

struct CommandLine {
  bool empty = false;     // nothing after the program name
  bool hasOutput = false; // a blank followed the input name
  std::string inputName;
  std::string outputName;  // may be empty when two blanks follow the input name
  std::string runOptions;  // upper-cased
};

// Joins the words of the command line with single blanks, as the rules for
// the command line read it.
std::string joinArguments(int argc, const char* const* argv);
CommandLine parseCommandLine(std::string_view text);
void showUsage(Output& console);

}  // namespace zelmo
