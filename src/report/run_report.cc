#include "report/run_report.h"

#include <utility>

namespace zelmo {

RunReport::RunReport(Output& page, std::string inputName, std::string outputName)
    : page_(page), inputName_(std::move(inputName)), outputName_(std::move(outputName)) {}

void RunReport::start() {
  std::string text;
  appendPageStart(text, inputName_, outputName_);
  page_.writeText(text);
}

void RunReport::add(const ReportTally& tally) {
  total_.problems += tally.problems;
  total_.problemsWithErrors += tally.problemsWithErrors;
  total_.problemsWithWarnings += tally.problemsWithWarnings;
  if (!tally.links.empty()) links_.append(tally.links);
}

bool RunReport::finish(std::string_view fault) {
  RunSummary summary;
  summary.inputName = inputName_;
  summary.outputName = outputName_;
  summary.problems = total_.problems;
  summary.tally = &total_;
  summary.runNotes = &runNotes_;
  summary.fault = fault;
  std::string text;
  appendSummaryStart(text, summary);
  page_.writeText(text);
  bool copied = links_.copyTo(page_);
  text.clear();
  appendPageEnd(text);
  page_.writeText(text);
  return copied && !page_.failed();
}

}  // namespace zelmo
