// What a report keeps of a problem or a line while it is converted: the
// record's lines as read and the diagnostics raised.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "record/conversion_events.h"

namespace zelmo {

// A raised diagnostic, kept: its texts as written.
struct DiagnosticNote {
  Diagnostic id;
  std::string remark;   // after "Bemerkung "
  std::string console;  // after the problem's number, or the whole line
};

struct ReportNotes {
  // The strings are kept from problem to problem, so that their storage is
  // reused.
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
  void addDiagnostic(const RaisedDiagnostic& raised) {
    diagnostics.push_back({raised.id, std::string(raised.remark), std::string(raised.console)});
  }
};

}  // namespace zelmo
