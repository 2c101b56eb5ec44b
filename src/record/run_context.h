// What a whole run shares: the output file, the console, the problem counter
// and the run options. Every conversion step writes only through these.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "io/output.h"

namespace zelmo {

// One reported fault as the report shows it: the remark text written after
// "Bemerkung " and the console text written after the problem number (or
// the whole console line, for a note outside any problem); either may be
// missing.
struct DiagnosticNote {
  std::string remark;
  std::string console;
  bool hasRemark = false;
  bool hasConsole = false;
};

// What a report gathers of the problem being converted; only a run that
// writes a report has one.
struct ReportNotes {
  // The record's lines as read, before any change; the strings are kept
  // from problem to problem, so that their storage is reused.
  std::string recordLines[4];
  std::size_t recordLineCount = 0;
  std::vector<DiagnosticNote> diagnostics;

  void clear() {
    recordLineCount = 0;
    diagnostics.clear();
  }
  void addRecordLine(std::string_view line) {
    if (recordLineCount < std::size(recordLines)) recordLines[recordLineCount++] = line;
  }
};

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
  ReportNotes* notes = nullptr;  // null when no report is written
};

}  // namespace zelmo
