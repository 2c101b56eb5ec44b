// Cutting the input into batches: runs of whole lines, as they stand in
// the input, by the rule of line_cut.h. The cutter knows of records only
// what its caller tells it (InputShape): which line starts one, and how
// the rest of one is taken.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "batch/line_cut.h"
#include "io/line_reader.h"

namespace zelmo {

// What the caller tells the batch engine of the input's lines.
struct InputShape {
  // A line that starts a record (never asked of one that goes on a line
  // before). It must be false for a line of two units or more, which may
  // come in parts.
  bool (*startsRecord)(std::string_view line) = nullptr;
  // Takes the record's lines after the one that starts it, counting them
  // into `lines` (the lines taken before); false when the input ended or
  // failed inside the record.
  bool (*takeRecordRest)(LineReader& input, long& lines, std::string& spare) = nullptr;
  // A long line that starts no record is cut into parts of a whole number
  // of these many bytes.
  std::size_t textUnit = 1;
};

// What the input held before a batch, which its conversion depends on.
struct LinesBefore {
  long records = 0;        // records begun
  long lines = 0;          // whole lines
  bool anyOutput = false;  // a line not empty
};

// A batch's lines, and where they stand in the input.
struct BatchLines {
  std::vector<char> bytes;     // the lines as they stand in the input
  LinesBefore before;          // what came before the first line
  bool continuesLine = false;  // the first bytes go on a line of the batch before
  bool endsInsideLine = false; // the last line goes on in the next batch
  bool last = false;           // the input ends (or failed) after this batch
};

// The parts a long line is taken in: a whole number of the shape's units,
// at least two and at least `batchBytes`, so that a first part is never as
// short as a whole line the caller looks at alone.
std::size_t partBytesFor(const InputShape& shape, std::size_t batchBytes);

// Reads lines into `batch` by the rule of line_cut.h until it holds about
// `batchBytes` or the input ends, and counts them into `soFar`. So no batch
// holds more than about twice `batchBytes` but for a long record. It may
// end among the empty lines after a kept 0x1A, which it holds as a LF each
// (line_reader.h). A record the input fails inside (its rest taken as the
// shape says) makes this batch the last.
void fillBatch(LineReader& input, const InputShape& shape, std::size_t batchBytes, LinesBefore& soFar,
               BatchLines& batch);

}  // namespace zelmo
