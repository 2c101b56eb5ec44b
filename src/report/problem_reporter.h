// What one converting thread uses to write its part of the report: it
// stands between the conversion and the output file, so that it sees the
// lines each problem gives the solver, and gathers the problem's record
// lines and reported faults through the run's notes.
#pragma once

#include <string>
#include <string_view>

#include "io/output.h"
#include "record/problem_record.h"
#include "record/run_context.h"
#include "report/report_page.h"
#include "report/solver_lines.h"

namespace zelmo {

// Hands everything on to the output file and keeps a copy of what a
// problem writes.
class CaptureSink : public ByteSink {
 public:
  Output* target = nullptr;
  std::string captured;
  bool capturing = false;

  bool write(const char* data, std::size_t size) override;
  bool finish() override { return true; }
  std::string errorText() const override { return target->failure; }
};

struct ProblemReporter {
  Output* page = nullptr;        // where this thread writes the page
  ReportTally* tally = nullptr;  // the batch's
  ReportNotes notes;
  CaptureSink capture;
  Output captured;  // the output file as the conversion sees it
  SolverProblem solver;
  std::string html;
};

// Puts the reporter between the run and its output file, and gives the run
// its notes; `page` is where this thread's part of the page goes.
void attachReporter(ProblemReporter& reporter, RunContext& run, Output& page);
// Before and after the batch's lines: the tally to count into, and the
// captured output handed on whole.
void beginBatchReport(ProblemReporter& reporter, ReportTally& tally);
void finishBatchReport(ProblemReporter& reporter);

void beginProblemReport(ProblemReporter& reporter);
// `complete` is false for a record the input cut short.
void endProblemReport(ProblemReporter& reporter, const RunContext& run, const ProblemRecord& record,
                      bool complete);
void reportFreeText(ProblemReporter& reporter, std::string_view text, bool continuation);

}  // namespace zelmo
