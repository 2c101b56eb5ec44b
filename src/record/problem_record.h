// The current problem: its four record lines, the fields of the info line,
// the upper-cased problem text, and the per-problem words and flags that the
// later steps collect. Filled anew for every problem.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "record/run_context.h"

namespace zelmo {

struct ProblemRecord {
  ProblemRecord() = default;
  // The fields below are views of `infoLine`: a copy would show the
  // original's bytes.
  ProblemRecord(const ProblemRecord&) = delete;
  ProblemRecord& operator=(const ProblemRecord&) = delete;

  // The size and info lines as read: views of the input's buffer while the
  // whole record lies in it, else of the copies below (see record_reader.cc).
  std::string_view sizeLine;
  std::string_view infoLine;
  std::string whiteLine;  // upper-cased
  std::string blackLine;  // upper-cased
  int boardColumns = 8;
  int boardRows = 8;
  int cylinderDigit = 0;
  std::string stipulation;
  std::string parameters;
  std::string parameterGroup;
  // Views of `infoLine`, set by splitInfoLine (the author may instead be
  // DEFAULT_AUTHOR); they hold until the next info line is read.
  std::string_view author;
  std::string_view source;
  std::string_view text3;
  std::string_view text4;
  std::string problemText;
  // The place (from 1) of the problem text's first "0", 0 when it has none:
  // noted where the text is built, so that the search for a zero move "0."
  // starts there, and is spared in the many texts without one.
  std::size_t problemTextFirstZero = 0;
  // The size and info lines when the input's buffer may be filled anew
  // before the record is read.
  std::string sizeLineCopy;
  std::string infoLineCopy;
};

// What the steps of one problem share. Which step writes what, and which
// later step reads it:
// - record: filled by the record step (reading and splitting the record
//   lines, the problem text); its `stipulation` is rewritten by the
//   stipulation step; every later step reads it.
// - optionWords: " Satzspiel" from the stipulation step, the rest from the
//   option step, which writes the "Option" line.
// - noWhiteKing, noBlackKing: set by the position step, read by the option
//   step.
// - conditionWords: collected and written by the condition step.
// startProblem() empties all of them but the record, which is filled anew.
struct Problem {
  ProblemRecord record;
  std::string optionWords;     // words of the "Option" line, each with its leading blank
  bool noWhiteKing = false;
  bool noBlackKing = false;
  std::string conditionWords;  // words of the "Bedingung " line
};

// The per-problem start: nothing of the problem before carries over.
inline void startProblem(Problem& problem) {
  problem.optionWords.clear();
  problem.noWhiteKing = false;
  problem.noBlackKing = false;
  problem.conditionWords.clear();
}

constexpr std::string_view DEFAULT_AUTHOR = "Marvalen";
// The lines of a record after its size line: the info line and the white
// and black piece lines.
constexpr int RECORD_LINES_AFTER_SIZE_LINE = 3;

// A size line, " 8 8 0" and the like, starts a problem record.
constexpr std::size_t SIZE_LINE_LENGTH = 6;

// "10", or a blank followed by one of the digits 1 to 9.
inline bool isBoardSize(char first, char second) {
  if (first == '1' && second == '0') return true;
  return first == ' ' && second >= '1' && second <= '9';
}

inline bool isProblemStart(std::string_view line) {
  if (line == " 8 8 0") return true;  // the common case first
  return line.size() == SIZE_LINE_LENGTH && isBoardSize(line[0], line[1]) &&
         isBoardSize(line[2], line[3]) && line[4] == ' ' && line[5] >= '0' && line[5] <= '3';
}
// Cuts the info line into its fields and builds the problem text from
// texts 3 and 4, in the pass that finds where they end.
void splitInfoLine(ProblemRecord& record);
void lowerCaseMarkerValue(ProblemRecord& record);
void writeAuthorAndSource(ProblemRecord& record, RunContext& run);
// The problem text from texts 3 and 4 as they stand: what splitInfoLine
// builds, for tests.
void buildProblemText(ProblemRecord& record);
// The problem text's rule for one byte, without the table buildProblemText
// takes most bytes from; writes one, two or no bytes at `at` and returns the
// end. The reference for tests.
char* addProblemTextBytePlainly(char c, char* at);

}  // namespace zelmo
