#include "report/problem_reporter.h"

#include <algorithm>

namespace zelmo {

namespace {

constexpr std::size_t TAP_BUFFER_SIZE = 1 << 12;

void writePage(ProblemReporter& reporter) {
  reporter.page->writeText(reporter.html);
  reporter.html.clear();
}

// Writes the problem's faults reported so far, opening its section with
// the first.
void passNotesOn(ProblemReporter& reporter) {
  std::vector<DiagnosticNote>& diagnostics = reporter.notes.diagnostics;
  if (!reporter.inProblem || diagnostics.empty()) return;
  if (!reporter.sectionOpen) {
    appendSectionStart(reporter.html, reporter.number);
    reporter.html += "<ul class=\"diagnostics\">\n";
    reporter.sectionOpen = true;
  }
  for (const DiagnosticNote& note : diagnostics) {
    Severity severity = appendDiagnostic(reporter.html, note, reporter.number, reporter.explained);
    ++(severity == Severity::error ? reporter.errors : reporter.warnings);
  }
  diagnostics.clear();
  writePage(reporter);
}

void tap(TapSink& sink, ProblemReporter& reporter, Output*& stream, Output& standIn, SolverLineCapture* capture) {
  sink.target = stream;
  sink.reporter = &reporter;
  sink.capture = capture;
  standIn = Output(sink, stream->lineEnd(), TAP_BUFFER_SIZE);
  stream = &standIn;
}

void flushTaps(ProblemReporter& reporter) {
  reporter.output.flush();
  reporter.console.flush();
}

constexpr std::string_view REMARK_START = "Bemerkung ";

}  // namespace

void SolverLineCapture::start() {
  lines_.clear();
  head_.clear();
  atStart_ = true;
  skipping_ = false;
}

void SolverLineCapture::add(std::string_view bytes) {
  while (!bytes.empty()) {
    if (atStart_) {
      // Gather the line's first bytes until they tell whether it is a remark.
      std::size_t take = std::min(REMARK_START.size() - head_.size(), bytes.size());
      std::size_t end = bytes.substr(0, take).find('\n');
      if (end != std::string_view::npos) take = end + 1;
      head_.append(bytes.substr(0, take));
      bytes.remove_prefix(take);
      bool ended = head_.back() == '\n';
      if (!ended && head_.size() < REMARK_START.size()) continue;
      skipping_ = head_ == REMARK_START;
      if (!skipping_) lines_ += head_;
      head_.clear();
      atStart_ = ended;
      continue;
    }
    std::size_t end = bytes.find('\n');
    std::size_t through = end == std::string_view::npos ? bytes.size() : end + 1;
    if (!skipping_) lines_.append(bytes.substr(0, through));
    bytes.remove_prefix(through);
    atStart_ = end != std::string_view::npos;
  }
}

bool TapSink::write(const char* data, std::size_t size) {
  if (capture != nullptr && reporter->inProblem) capture->add(std::string_view(data, size));
  target->writeText(std::string_view(data, size));
  passNotesOn(*reporter);
  return !target->failed();
}

void attachReporter(ProblemReporter& reporter, RunContext& run, Output& page) {
  reporter.page = &page;
  tap(reporter.outputTap, reporter, run.outputFile, reporter.output, &reporter.captured);
  tap(reporter.consoleTap, reporter, run.console, reporter.console, nullptr);
  run.notes = &reporter.notes;
}

void beginBatchReport(ProblemReporter& reporter, ReportTally& tally) {
  reporter.tally = &tally;
  tally = ReportTally();
}

void finishBatchReport(ProblemReporter& reporter) { flushTaps(reporter); }

void beginProblemReport(ProblemReporter& reporter, const RunContext& run) {
  flushTaps(reporter);
  reporter.captured.start();
  reporter.notes.clear();
  reporter.inProblem = true;
  // The count grows once the record is read; its faults come after that.
  reporter.number = run.problemNumber + 1;
  reporter.sectionOpen = false;
  reporter.errors = 0;
  reporter.warnings = 0;
  reporter.explained.reset();
}

void endProblemReport(ProblemReporter& reporter, const RunContext&, const ProblemRecord& record,
                      bool complete) {
  flushTaps(reporter);
  passNotesOn(reporter);
  reporter.inProblem = false;
  if (!complete) {
    // A record cut short reports nothing: its section was never opened.
    appendCutRecord(reporter.html, reporter.notes);
  } else {
    if (reporter.sectionOpen) {
      reporter.html += "</ul>\n";
    } else {
      appendSectionStart(reporter.html, reporter.number);
    }
    readSolverLines(reporter.captured.lines(), reporter.solver);
    ProblemShown shown;
    shown.number = reporter.number;
    shown.columns = record.boardColumns;
    shown.rows = record.boardRows;
    shown.solver = &reporter.solver;
    shown.notes = &reporter.notes;
    appendSectionEnd(reporter.html, shown);
    countProblem(*reporter.tally, reporter.number, reporter.errors, reporter.warnings);
  }
  reporter.captured.start();
  reporter.notes.clear();
  writePage(reporter);
}

void reportFreeText(ProblemReporter& reporter, std::string_view text, bool continuation) {
  appendFreeText(reporter.html, text, continuation, reporter.notes);
  reporter.notes.clear();
  writePage(reporter);
}

}  // namespace zelmo
