// What a whole run shares: the output file, the console, the problem counter
// and the run options. Every conversion step writes only through these.
#pragma once

#include <string>

#include "io/output.h"
#include "record/conversion_events.h"

namespace zelmo {

struct RunContext {
  Output* outputFile = nullptr;
  Output* console = nullptr;
  long problemNumber = 0;
  std::string runOptions;  // upper-cased option letters of the command line
  std::string listingName;  // written in the "Protokoll " line
  // The solver rejects a file that does not begin with "Anfangproblem", so
  // the opening lines come before any other line, free text included.
  bool openingWritten = false;
  bool firstProblem = true;
  long lineNumber = 0;  // of the input line being converted, from 1
  ConversionListener* listener = nullptr;  // null when nothing listens
};

}  // namespace zelmo
