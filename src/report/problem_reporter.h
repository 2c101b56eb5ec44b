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

struct ProblemReporter;

// Keeps the lines a problem writes to the output file but its remark lines,
// which the diagram does not need and of which a record may give a great
// many. The bytes come in pieces that may end anywhere in a line.
class SolverLineCapture {
 public:
  void start();  // at a line's start, with nothing kept
  void add(std::string_view bytes);
  const std::string& lines() const { return lines_; }

 private:
  std::string lines_;
  std::string head_;     // the first bytes of a line not yet known to be a remark or not
  bool atStart_ = true;  // the next byte starts a line
  bool skipping_ = false;  // the line being added is a remark
};

// Stands between the conversion and one of its outputs: hands everything
// on, keeps a copy of what a problem writes when `capture` is set, and
// passes the problem's reported faults on to the page as the output goes,
// so that a problem's faults are never all held at once.
class TapSink : public ByteSink {
 public:
  Output* target = nullptr;
  ProblemReporter* reporter = nullptr;
  SolverLineCapture* capture = nullptr;

  bool write(const char* data, std::size_t size) override;
  bool finish() override { return true; }
  std::string errorText() const override { return target->failure(); }
};

struct ProblemReporter {
  Output* page = nullptr;        // where this thread writes the page
  ReportTally* tally = nullptr;  // the batch's
  ReportNotes notes;
  TapSink outputTap;
  TapSink consoleTap;
  Output output;   // the output file as the conversion sees it
  Output console;  // the console likewise
  SolverLineCapture captured;  // what the problem wrote to the output file
  bool inProblem = false;
  long number = 0;  // of the problem being converted
  bool sectionOpen = false;
  long errors = 0;
  long warnings = 0;
  ExplainedEntries explained;
  SolverProblem solver;
  std::string html;
};

// Puts the reporter between the run and its output file and console, and
// gives the run its notes; `page` is where this thread's part of the page
// goes.
void attachReporter(ProblemReporter& reporter, RunContext& run, Output& page);
// Before and after the batch's lines: the tally to count into, and the
// captured output handed on whole.
void beginBatchReport(ProblemReporter& reporter, ReportTally& tally);
void finishBatchReport(ProblemReporter& reporter);

void beginProblemReport(ProblemReporter& reporter, const RunContext& run);
// `complete` is false for a record the input cut short.
void endProblemReport(ProblemReporter& reporter, const RunContext& run, const ProblemRecord& record,
                      bool complete);
void reportFreeText(ProblemReporter& reporter, std::string_view text, bool continuation);

}  // namespace zelmo
