// The batch engine: it cuts the input into batches of whole lines
// (batch_cutter.h), converts them on worker threads by a function its
// caller gives, and writes their outputs in input order, so that the
// outputs are the bytes of one conversion of the whole input in turn. It
// knows nothing of what the lines hold: the caller says which line starts
// a record (InputShape) and how a batch is converted (ConvertBatch).
//
// One thread reads the input and cuts it; worker threads convert the
// batches (and so does the reading thread when it has nothing to read);
// the thread that converts the batch next in order writes its output. With
// no worker threads there is no batch at all: the lines are converted
// straight from the input's buffer, about a batch's worth at a time, taken
// by the same rule (line_cut.h).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "batch/batch_cutter.h"
#include "batch/line_cut.h"
#include "io/line_reader.h"
#include "io/output.h"

namespace zelmo {

struct BatchSettings {
  int workers = 0;                  // converting threads; 0 converts on the caller's thread
  std::size_t batchBytes = 1 << 15; // a batch is closed once it holds about this much input
};

// Worker threads for this many processors: one fewer than the processors,
// at most twelve, as the caller's thread reads and converts too; none for
// one processor, where the conversion runs on the caller's thread alone.
int workersFor(int processors);

// What a converter is handed with a batch's lines.
struct BatchStart {
  // What came before the batch; null when the lines go straight on from
  // those this converter took last (one thread, straight from the input).
  const LinesBefore* before = nullptr;
  bool continuesLine = false;  // the first bytes go on a line of the batch before
  LineCut cut = WHOLE_PIECE;   // how far to take the lines (cutLines)
  std::size_t slot = 0;        // the same slot for the batch until it is written (BatchJob::written)
};
// Converts the lines `cut` takes from `lines` into the outputs the
// converter was made for. False when the input ended inside a record.
using ConvertBatch = std::function<bool(LineReader& lines, const BatchStart& start)>;

// One of the run's outputs, which the batches are written to in order.
struct RunOutput {
  Output* output = nullptr;
  // A batch holds at most this much of it; past it, the batch waits for
  // its turn and writes straight through.
  std::size_t heldLimit = std::size_t(1) << 18;
};

struct BatchJob {
  InputShape shape;
  // The run's outputs. The first takes the most (a batch's converter writes
  // it into the batch's own buffer).
  std::vector<RunOutput> outputs;
  // Makes one converting thread's converter, which writes to `outputs`,
  // one for each of the run's in their order (the run's own for a thread
  // that writes straight through).
  std::function<ConvertBatch(const std::vector<Output*>& outputs)> makeConverter;
  // Called in input order, one call at a time, once a batch's outputs are
  // written; may be empty.
  std::function<void(std::size_t slot)> written;
};

// The slots the batches live in for these settings: BatchStart::slot is
// below this.
std::size_t batchSlots(const BatchSettings& settings);

// Reads, converts and writes the whole input through the job's outputs.
// False when the input ended inside a record or a write failed. A failed
// allocation on any thread stops every thread and is thrown again here.
bool runBatches(LineReader& input, const BatchSettings& settings, const BatchJob& job);

}  // namespace zelmo
