// The one writer of diagnostics and remarks: a diagnostic raised by its
// identifier becomes its remark line in the output file and its Czech
// console line, as the table gives them, and an event for the listener.
#pragma once

#include <initializer_list>
#include <string_view>

#include "record/diagnostic_table.h"
#include "record/run_context.h"
#include "record/solver_line.h"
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
// Reports the diagnostic: each "*" of its texts is filled by the next of
// `details`. A problem's console line begins with "Pozice c." and the
// problem's number in console form.
void raiseDiagnostic(RunContext& run, Diagnostic id, std::initializer_list<std::string_view> details = {});

}  // namespace zelmo
