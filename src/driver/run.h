// A whole run of the program: the command line, the echo of the two names,
// the conversion, and the report of a fault of the run; on real files, or
// on files held in memory as the page in the browser runs it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/batches.h"
#include "io/byte_io.h"
#include "io/file_set.h"

namespace zelmo {

constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAULT = 1;     // a file could not be opened, read or written
constexpr int EXIT_BAD_USAGE = 2; // the command line named no output file

// Runs the program for the arguments after the program name. Console text
// goes to `console`, the message of a fault of the run to `errors`. Returns
// the exit status.
int runProgram(const std::vector<std::string>& arguments, ByteSink& console, ByteSink& errors);
// The same on the files of `files`, converted as `settings` say (the
// command line uses the machine's threads).
int runProgram(const std::vector<std::string>& arguments, FileSet& files, const BatchSettings& settings,
               ByteSink& console, ByteSink& errors);

// A run of `zelmo --report R inputName outputName runOptions` on an input
// held in memory, R a name that is neither of the two: what it prints, and
// the files it keeps (empty when it keeps none). All in the calling thread.
struct BytesRun {
  int status = EXIT_DONE;
  std::string console;
  std::string errors;
  std::string outputFile;
  std::string report;
  std::string reportName;  // R
};
BytesRun runOnBytes(std::string_view input, const std::string& inputName, const std::string& outputName,
                    const std::string& runOptions);

}  // namespace zelmo
