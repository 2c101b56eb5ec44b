#include "record/record_reader.h"

#include <string>

#include "io/line_scan.h"
#include "record/diagnostics.h"
#include "text/bytes.h"

namespace zelmo {

std::string recordLineTooLong(long lineNumber) {
  std::string cause = "line " + std::to_string(lineNumber) + " ";
  cause += RECORD_LINE_TOO_LONG;
  return cause;
}

bool refuseRecordLine(LineReader& input, long lineNumber) {
  input.fail(recordLineTooLong(lineNumber));
  return false;
}

bool readRecordLine(LineReader& input, std::string& line, long lineNumber) {
  // A part of a byte more than the limit: a line that fills a part of the
  // limit exactly may still end there.
  bool complete = false;
  if (!input.readLinePart(line, MAX_RECORD_LINE_BYTES + 1, complete)) return false;
  return withinRecordLimit(input, line, lineNumber);
}

namespace {

// "10", or a blank and one digit.
int boardNumber(std::string_view twoCharacters) {
  if (twoCharacters == "10") return 10;
  return twoCharacters.size() == 2 ? twoCharacters[1] - '0' : 0;
}

void echo(RunContext& run, std::string_view line) {
  if (!line.empty()) writeRemark(run, line);
  if (run.listener != nullptr) run.listener->recordLine(line);
}

// The size and info lines stay views of where they were read (the input's
// buffer, or the line the caller put together) as long as no read fills
// the buffer anew: a line taken whole from the buffer does not. Before any
// other read, they are copied into the record.
void keepLinesRead(ProblemRecord& record) {
  if (record.sizeLine.data() != record.sizeLineCopy.data()) {
    record.sizeLineCopy = record.sizeLine;
    record.sizeLine = record.sizeLineCopy;
  }
  if (!record.infoLine.empty() && record.infoLine.data() != record.infoLineCopy.data()) {
    record.infoLineCopy = record.infoLine;
    record.infoLine = record.infoLineCopy;
  }
}

bool readInfoLine(LineReader& input, ProblemRecord& record, long lineNumber, RunContext& run) {
  record.infoLine = {};
  std::string_view line;
  if (input.takeLineInBuffer(line)) {
    if (!withinRecordLimit(input, line, lineNumber)) return false;
    record.infoLine = line;
  } else {
    keepLinesRead(record);
    if (!readRecordLine(input, record.infoLineCopy, lineNumber)) return false;
    record.infoLine = record.infoLineCopy;
  }
  echo(run, record.infoLine);
  return true;
}

// readPieceLine for a line that is not whole in the buffer. Kept apart, so
// that the common path does not carry this one's calls.
bool readPieceLineSlowly(LineReader& input, ProblemRecord& record, std::string& pieceLine, long lineNumber,
                         RunContext& run) {
  keepLinesRead(record);
  if (!readRecordLine(input, pieceLine, lineNumber)) return false;
  echo(run, pieceLine);
  makeUpperAscii(pieceLine);
  return true;
}

// A piece line is echoed as read and kept upper-cased.
bool readPieceLine(LineReader& input, ProblemRecord& record, std::string& pieceLine, long lineNumber,
                   RunContext& run) {
  std::string_view line;
  if (!input.takeLineInBuffer(line)) return readPieceLineSlowly(input, record, pieceLine, lineNumber, run);
  if (!withinRecordLimit(input, line, lineNumber)) return false;
  echo(run, line);
  // Copied and upper-cased in one pass.
  pieceLine.resize(line.size());
  copyUpperAscii(pieceLine.data(), line.data(), line.size());
  return true;
}

}  // namespace

bool readProblemRecord(LineReader& input, std::string_view sizeLineRead, ProblemRecord& record,
                       RunContext& run) {
  record.sizeLine = sizeLineRead;
  echo(run, sizeLineRead);
  // The size line is line run.lineNumber.
  if (!readInfoLine(input, record, run.lineNumber + 1, run)) return false;
  if (!readPieceLine(input, record, record.whiteLine, run.lineNumber + 2, run)) return false;
  if (!readPieceLine(input, record, record.blackLine, run.lineNumber + 3, run)) return false;

  std::string_view sizeLine = record.sizeLine;

  record.boardColumns = boardNumber(part(sizeLine, 1, 2));
  record.boardRows = boardNumber(part(sizeLine, 3, 2));
  record.cylinderDigit = charAt(sizeLine, 6) - '0';
  if (record.cylinderDigit != 0) raiseDiagnostic(run, Diagnostic::cylinderBoard);
  if (record.boardColumns > 8 || record.boardRows > 8) raiseDiagnostic(run, Diagnostic::boardTooLarge);
  return true;
}

}  // namespace zelmo
