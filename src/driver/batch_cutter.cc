#include <algorithm>
#include <string>

#include "driver/batches.h"
#include "io/line_scan.h"
#include "record/diagnostics.h"
#include "record/problem_record.h"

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
  // The cut needs no more of a record line than tells whether it is a size
  // line, so a line put together stays short.
  std::string spare;
  auto next = [&] { return takeLine(input, spare, SIZE_LINE_LENGTH + 1, line); };
  const std::size_t partBytes = freeTextPartBytes(batchBytes);
  auto nextPart = [&](bool& complete) {
    complete = true;
    if (!insideLine(input) && takeLineInBuffer(input, line)) return true;
    if (!readLinePart(input, spare, partBytes, complete)) return false;
    line = spare;
    return true;
  };
  while (!batch.last && (bytesCopied(input) < batchBytes || !canEndBatchHere(input))) {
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
    for (int i = 0; i < RECORD_LINES_AFTER_SIZE_LINE && !batch.last; ++i) {
      if (next()) ++soFar.lines;
      else batch.last = true;
    }
  }
  if (!batch.last && !moreInput(input)) batch.last = true;
  endCopy(input);
}

}  // namespace zelmo
