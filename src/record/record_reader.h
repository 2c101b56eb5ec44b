// Reading a problem's record lines after its size line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/line_reader.h"
#include "io/line_scan.h"
#include "record/problem_record.h"

namespace zelmo {

// A record line (the info line or a piece line) holds some hundred bytes.
// One longer than this, not counting its line end, is a fault of the input:
// it is refused before it is held whole, and the run stops.
constexpr std::size_t MAX_RECORD_LINE_BYTES = std::size_t(1) << 20;
// The cause of that fault follows "line N ".
constexpr std::string_view RECORD_LINE_TOO_LONG = "is longer than 1 MiB";
static_assert(MAX_RECORD_LINE_BYTES == 1048576, "RECORD_LINE_TOO_LONG names the limit");
// "line N is longer than 1 MiB", for the line numbered `lineNumber` from 1.
std::string recordLineTooLong(long lineNumber);

// Reads record lines 2 to 4 after `sizeLine`, echoes them, sets the lines and
// the board numbers, writes the board remarks. False when the input ends (or
// fails) before the record is complete; a record line over the limit fails
// the reader with recordLineTooLong.
bool readProblemRecord(LineReader& input, std::string_view sizeLine, ProblemRecord& record,
                       RunContext& run);

// The reading of one record line, numbered `lineNumber`, as the record is
// read here and as the batch cutter passes over it. A line over the limit
// fails the reader with recordLineTooLong, and false is returned as at the
// end of the input. withinRecordLimit checks a line taken whole from the
// buffer; readRecordLine reads one that is not into `line`, in parts, so
// that no more than the limit and a byte of it is ever held.
bool refuseRecordLine(LineReader& input, long lineNumber);  // fails the reader; false
inline bool withinRecordLimit(LineReader& input, std::string_view line, long lineNumber) {
  return line.size() <= MAX_RECORD_LINE_BYTES || refuseRecordLine(input, lineNumber);
}
bool readRecordLine(LineReader& input, std::string& line, long lineNumber);
// takeLine (line_scan.h) for a record line.
inline bool takeRecordLine(LineReader& input, std::string& spare, long lineNumber, std::string_view& line) {
  if (input.takeLineInBuffer(line)) return withinRecordLimit(input, line, lineNumber);
  if (!readRecordLine(input, spare, lineNumber)) return false;
  line = spare;
  return true;
}

}  // namespace zelmo
