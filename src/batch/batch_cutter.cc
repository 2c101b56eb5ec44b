#include "batch/batch_cutter.h"

#include <algorithm>

namespace zelmo {

std::size_t partBytesFor(const InputShape& shape, std::size_t batchBytes) {
  std::size_t unit = std::max<std::size_t>(shape.textUnit, 1);
  return unit * std::max<std::size_t>(2, (batchBytes + unit - 1) / unit);
}

void fillBatch(LineReader& input, const InputShape& shape, std::size_t batchBytes, LinesBefore& soFar,
               BatchLines& batch) {
  batch.before = soFar;
  batch.continuesLine = input.insideLine();
  batch.last = false;
  input.startCopy(batch.bytes);
  std::string spare;
  auto count = [&](const LinePiece& piece) {
    if (!piece.text.empty()) soFar.anyOutput = true;
    if (!piece.whole) return true;
    ++soFar.lines;
    if (piece.continuation || !shape.startsRecord(piece.text)) return true;
    ++soFar.records;
    return shape.takeRecordRest(input, soFar.lines, spare);
  };
  const LineCut cut{batchBytes, partBytesFor(shape, batchBytes)};
  bool stopped = !cutLines(input, cut, spare, false, count);
  batch.endsInsideLine = input.insideLine();
  if (stopped || !input.moreInput()) batch.last = true;
  input.endCopy();
}

}  // namespace zelmo
