#include <algorithm>
#include <string>

#include "driver/batches.h"
#include "io/line_scan.h"
#include "record/diagnostics.h"
#include "record/problem_record.h"
#include "record/record_reader.h"

namespace zelmo {

std::size_t freeTextPartBytes(std::size_t batchBytes) {
  return REMARK_WIDTH * std::max<std::size_t>(2, (batchBytes + REMARK_WIDTH - 1) / REMARK_WIDTH);
}

void fillBatch(LineReader& input, std::size_t batchBytes, InputSoFar& soFar, Batch& batch) {
  batch.before = soFar;
  batch.continuesLine = insideLine(input);
  batch.last = false;
  startCopy(input, batch.bytes);
  std::string_view line;
  std::string spare;
  const std::size_t partBytes = freeTextPartBytes(batchBytes);
  auto nextPart = [&](bool& complete) {
    complete = true;
    if (!insideLine(input) && takeLineInBuffer(input, line)) return true;
    if (!readLinePart(input, spare, partBytes, complete)) return false;
    line = spare;
    return true;
  };
  while (!batch.last && bytesCopied(input) < batchBytes) {
    bool continuation = insideLine(input);
    bool complete = true;
    if (!nextPart(complete)) {
      batch.last = true;
      break;
    }
    if (!line.empty()) soFar.anyOutput = true;
    if (!complete) break;  // the line goes on in the next batch
    ++soFar.lines;
    if (continuation || !isProblemStart(line)) continue;
    ++soFar.problems;
    // A record line over the limit fails the input: this batch is the
    // last, and its record is cut short.
    for (int i = 0; i < RECORD_LINES_AFTER_SIZE_LINE && !batch.last; ++i) {
      if (takeRecordLine(input, spare, soFar.lines + 1, line)) ++soFar.lines;
      else batch.last = true;
    }
  }
  if (!batch.last && !moreInput(input)) batch.last = true;
  endCopy(input);
}

}  // namespace zelmo
