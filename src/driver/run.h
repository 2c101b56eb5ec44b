// A whole run of the program on real files: the command line, the echo of
// the two names, the conversion, and the report of a fault of the run.
#pragma once

#include <string>
#include <vector>

#include "io/byte_io.h"

namespace zelmo {

constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAULT = 1;     // a file could not be opened, read or written
constexpr int EXIT_BAD_USAGE = 2; // the command line named no output file

// Runs the program for the arguments after the program name. Console text
// goes to `console`, the message of a fault of the run to `errors`. Returns
// the exit status.
int runProgram(const std::vector<std::string>& arguments, ByteSink& console, ByteSink& errors);

}  // namespace zelmo
