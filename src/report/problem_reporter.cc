#include "report/problem_reporter.h"

namespace zelmo {

namespace {

constexpr std::size_t CAPTURE_BUFFER_SIZE = 1 << 12;

void writePage(ProblemReporter& reporter) {
  writeText(*reporter.page, reporter.html);
  reporter.html.clear();
  reporter.notes.clear();
}

}  // namespace

bool CaptureSink::write(const char* data, std::size_t size) {
  if (capturing) captured.append(data, size);
  writeText(*target, std::string_view(data, size));
  return !target->failed;
}

void attachReporter(ProblemReporter& reporter, RunContext& run, Output& page) {
  reporter.page = &page;
  reporter.capture.target = run.outputFile;
  reporter.captured = makeOutput(reporter.capture, run.outputFile->lineEnd, CAPTURE_BUFFER_SIZE);
  run.outputFile = &reporter.captured;
  run.notes = &reporter.notes;
}

void beginBatchReport(ProblemReporter& reporter, ReportTally& tally) {
  reporter.tally = &tally;
  tally = ReportTally();
}

void finishBatchReport(ProblemReporter& reporter) { flushOutput(reporter.captured); }

void beginProblemReport(ProblemReporter& reporter) {
  flushOutput(reporter.captured);
  reporter.capture.captured.clear();
  reporter.capture.capturing = true;
  reporter.notes.clear();
}

void endProblemReport(ProblemReporter& reporter, const RunContext& run, const ProblemRecord& record,
                      bool complete) {
  flushOutput(reporter.captured);
  reporter.capture.capturing = false;
  if (!complete) {
    appendCutRecord(reporter.html, reporter.notes);
  } else {
    readSolverLines(reporter.capture.captured, reporter.solver);
    ProblemShown shown;
    shown.number = run.problemNumber;
    shown.columns = record.boardColumns;
    shown.rows = record.boardRows;
    shown.solver = &reporter.solver;
    shown.notes = &reporter.notes;
    appendProblemSection(reporter.html, shown, *reporter.tally);
  }
  reporter.capture.captured.clear();
  writePage(reporter);
}

void reportFreeText(ProblemReporter& reporter, std::string_view text, bool continuation) {
  appendFreeText(reporter.html, text, continuation, reporter.notes);
  writePage(reporter);
}

}  // namespace zelmo
