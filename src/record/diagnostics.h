// The two places a problem's faults are reported: remark lines in the output
// file and Czech diagnostic lines on the console.
#pragma once

#include <string_view>

#include "record/run_context.h"
#include "text/solver_syntax.h"

namespace zelmo {

// The bytes of free text a remark line takes; longer text goes on in
// further remark lines that begin with "\ ".
constexpr std::size_t REMARK_WIDTH = 64;

// Writes "Bemerkung " + text, cut every 64 bytes with "\ " on the
// continuation lines (the form of free text). A text that goes on a line
// begun earlier has "\ " on its first line too.
void writeWrappedRemark(RunContext& run, std::string_view text, bool continuation = false);
// Writes "Bemerkung " + text as one line; a text too long for the solver is
// written wrapped instead, so that nothing is lost.
void writeRemark(RunContext& run, std::string_view text);
// Writes keyword + text as one line, the text cut to what the solver reads.
// Inline, so that the copy of a constant keyword takes no call.
inline void writeKeywordLine(RunContext& run, std::string_view keyword, std::string_view text) {
  run.outputFile->writeLine(keyword, text.substr(0, SOLVER_TEXT_LIMIT));
}
// Prints "Pozice c." + the problem number in console form + text: a fault
// of the problem reported on the console only.
void writeDiagnostic(RunContext& run, std::string_view text);
// A fault of the problem reported in the output file only, as a remark.
void reportRemark(RunContext& run, std::string_view remark);
// A fault of the problem in both places: the remark "Bemerkung " + remark
// in the output file, and the console diagnostic with `console`. The two
// go to different streams, so their order between them does not matter.
void reportFault(RunContext& run, std::string_view remark, std::string_view console);
// The same for remark + detail and console + detail, put together as they
// are written, without building either.
void reportFault(RunContext& run, std::string_view remark, std::string_view console, std::string_view detail);
// A console line that reports a doubt outside any problem (a run's or a
// free-text line's), kept for the report too.
void writeConsoleNote(RunContext& run, std::string_view line);

}  // namespace zelmo
