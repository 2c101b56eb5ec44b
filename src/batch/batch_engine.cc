#include "batch/batch_engine.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace zelmo {

namespace {

constexpr int MAX_WORKERS = 12;
// A worker's outputs but the first only collect into the batch's strings,
// so a small buffer is enough. Its first output writes straight into the
// batch's own buffer, which holds a batch's usual output (about three bytes
// for each byte of input); more goes on to the batch's overflow string.
constexpr std::size_t WORKER_BUFFER_SIZE = 1 << 12;
constexpr std::size_t OUTPUT_ROOM_PER_INPUT_BYTE = 3;
// Storage a batch keeps after a line far larger than usual; beyond it the
// storage is given back, so that a few huge lines do not stay resident.
constexpr std::size_t KEPT_BATCH_STORAGE = 1 << 20;
// A batch holds about its size, up to twice that with a part of a long
// line, and records of some hundred bytes. One that holds this much more
// has a long record, which the reading thread converts alone, so that long
// record lines are held by one thread at a time, not by every slot and
// every worker.
constexpr std::size_t LONG_RECORD_BYTES = 1 << 16;

struct Pipeline;

// Where a worker's output goes: held for the writer, or, once it has grown
// past its limit and every batch before this one is written,
// straight to the run's own output.
class BatchSink : public ByteSink {
 public:
  std::string* held = nullptr;  // the batch's held text
  Output* target = nullptr;     // the run's output, once the batch writes straight through
  Output* runOutput = nullptr;  // the run's output this sink stands for
  Pipeline* pipeline = nullptr;
  std::size_t heldLimit = 0;
  long batch = 0;

  bool write(const char* data, std::size_t size) override;
  bool finish() override { return true; }
  std::string errorText() const override { return {}; }
};

// A batch in its slot of the ring, with what its conversion gives: its
// first output's end in its buffer, after what did not fit there, and the
// other outputs' text.
struct Slot {
  BatchLines lines;
  std::size_t index = 0;
  bool complete = true;  // false when the input ended inside the batch's last record
  std::vector<char> firstBuffer;
  std::size_t firstUsed = 0;
  std::vector<std::string> held;  // for each output
};

// What one converting thread owns: the caller's converter and the outputs
// it writes, pointed at the batch being converted.
struct Lane {
  std::vector<BatchSink> sinks;
  std::vector<Output> outputs;
  std::size_t outputRoom = 0;  // the size of a batch's first-output buffer
  ConvertBatch convert;
};

std::vector<Output*> runOutputs(const BatchJob& job) {
  std::vector<Output*> outputs;
  for (const RunOutput& each : job.outputs) outputs.push_back(each.output);
  return outputs;
}

// A lane that writes straight to the run's outputs.
void prepareDirectLane(Lane& direct, const BatchJob& job) { direct.convert = job.makeConverter(runOutputs(job)); }

void prepareLane(Lane& lane, const BatchJob& job, const BatchSettings& settings, Pipeline& pipeline) {
  lane.outputRoom = std::max<std::size_t>(OUTPUT_ROOM_PER_INPUT_BYTE * settings.batchBytes, 64);
  lane.sinks.resize(job.outputs.size());
  lane.outputs.reserve(job.outputs.size());
  std::vector<Output*> outputs;
  for (std::size_t i = 0; i < job.outputs.size(); ++i) {
    BatchSink& sink = lane.sinks[i];
    sink.runOutput = job.outputs[i].output;
    sink.heldLimit = job.outputs[i].heldLimit;
    sink.pipeline = &pipeline;
    outputs.push_back(&lane.outputs.emplace_back(sink, sink.runOutput->lineEnd(), WORKER_BUFFER_SIZE));
  }
  lane.convert = job.makeConverter(outputs);
}

// Converts the batch's lines by the lane's converter.
void runConverter(Slot& slot, Lane& lane) {
  LineReader reader = LineReader::ofPiece(slot.lines.bytes, !slot.lines.last, slot.lines.endsInsideLine);
  BatchStart start;
  start.before = &slot.lines.before;
  start.continuesLine = slot.lines.continuesLine;
  start.slot = slot.index;
  slot.complete = lane.convert(reader, start);
  reader.givePieceBack(slot.lines.bytes);
}

void pointSink(BatchSink& sink, std::string& held, long batch) {
  held.clear();
  sink.held = &held;
  sink.target = nullptr;
  sink.batch = batch;
}

// Converts the batch into its own output buffer and strings.
void runIntoSlot(Slot& slot, long number, Lane& lane) {
  for (std::size_t i = 0; i < lane.sinks.size(); ++i) pointSink(lane.sinks[i], slot.held[i], number);
  lane.outputs[0].exchangeBuffer(slot.firstBuffer, lane.outputRoom);
  runConverter(slot, lane);
  slot.firstUsed = lane.outputs[0].exchangeBuffer(slot.firstBuffer, slot.firstBuffer.size());
  for (std::size_t i = 1; i < lane.outputs.size(); ++i) lane.outputs[i].flush();
}

// Converts the batch straight to the run's own outputs: the batch itself
// is left with no output.
void runStraightThrough(Slot& slot, Lane& direct) {
  for (std::string& held : slot.held) held.clear();
  slot.firstUsed = 0;
  runConverter(slot, direct);
}

template <typename Bytes>
void releaseLarge(Bytes& bytes) {
  if (bytes.capacity() > KEPT_BATCH_STORAGE) Bytes().swap(bytes);
}

// Gives back storage that a huge line made grow.
void releaseLarge(Slot& slot) {
  releaseLarge(slot.lines.bytes);
  for (std::string& held : slot.held) releaseLarge(held);
}

bool writesFailed(const BatchJob& job) {
  for (const RunOutput& each : job.outputs)
    if (each.output->failed()) return true;
  return false;
}

// Hands the batch's output to the run's outputs; false when a write failed.
bool writeBatch(Slot& slot, const BatchJob& job) {
  Output& first = *job.outputs[0].output;
  first.writeText(slot.held[0]);
  first.writeText(std::string_view(slot.firstBuffer.data(), slot.firstUsed));
  for (std::size_t i = 1; i < job.outputs.size(); ++i) job.outputs[i].output->writeText(slot.held[i]);
  if (job.written) job.written(slot.index);
  releaseLarge(slot);
  return !writesFailed(job);
}

// One thread does it all: the lines are converted straight from the input,
// with no batch between, about a batch's size at a time, after each of
// which the caller hears that it is written.
bool runInTurn(LineReader& input, const BatchSettings& settings, const BatchJob& job) {
  Lane direct;
  prepareDirectLane(direct, job);
  BatchStart start;
  start.cut = {settings.batchBytes, partBytesFor(job.shape, settings.batchBytes)};
  for (;;) {
    bool complete = direct.convert(input, start);
    if (job.written) job.written(start.slot);
    if (writesFailed(job) || !complete) return false;
    if (!input.moreInput()) return true;
  }
}

// The batches in flight live in a ring of slots; batch n uses slot n modulo
// the ring's size. A slot goes free -> filled -> converted -> free. There
// is no writing thread: the thread that converts the batch next in order
// writes it, and every converted batch after it, so that the outputs pass
// to the file while they are still in that processor's cache and no thread
// is woken only to write.
enum class SlotState { free, filled, converted };

struct Pipeline {
  std::mutex lock;
  std::condition_variable slotFreed;  // the reader waits for it
  std::condition_variable batchFilled;  // the workers
  std::vector<Slot> slots;
  std::vector<SlotState> states;
  long filled = 0;         // batches the reader has filled
  long taken = 0;          // batches taken to be converted
  bool inputDone = false;  // the reader has filled its last batch
  bool stopped = false;    // a write failed: nothing more is to be done
  bool outOfMemory = false;  // a thread could not allocate: the run stops
  bool complete = true;    // the last batch written was complete
  bool writing = false;    // a thread is writing batches in order
  long written = 0;        // batches written
  std::condition_variable turnReached;  // workers that write straight through wait for it
};

// Stops every stage: a write failed or memory ran out.
void stopAll(Pipeline& pipeline) {
  pipeline.stopped = true;
  pipeline.slotFreed.notify_all();
  pipeline.batchFilled.notify_all();
  pipeline.turnReached.notify_all();
}

std::size_t slotOf(const Pipeline& pipeline, long batch) {
  return static_cast<std::size_t>(batch) % pipeline.slots.size();
}

bool BatchSink::write(const char* data, std::size_t size) {
  if (target == nullptr) {
    held->append(data, size);
    if (pipeline == nullptr || held->size() <= heldLimit) return true;
    {
      std::unique_lock<std::mutex> hold(pipeline->lock);
      pipeline->turnReached.wait(hold, [&] { return pipeline->stopped || pipeline->written == batch; });
      if (pipeline->stopped) {
        held->clear();
        return true;  // the run has failed; what is left goes nowhere
      }
    }
    // Every batch before this one is written and no other batch can be
    // written before this one is converted: the run's output is this
    // thread's until then.
    target = runOutput;
    target->writeText(*held);
    held->clear();
    return true;
  }
  target->writeText(std::string_view(data, size));
  return true;
}

// Marks the batch converted and, unless another thread is writing, writes
// the batches that are next in order and converted. Called with the lock
// held; the lock is let go while a batch is written.
void finishBatch(Pipeline& pipeline, std::unique_lock<std::mutex>& hold, long batch, const BatchJob& job) {
  pipeline.states[slotOf(pipeline, batch)] = SlotState::converted;
  if (pipeline.writing) return;
  pipeline.writing = true;
  while (!pipeline.stopped && pipeline.written < pipeline.filled &&
         pipeline.states[slotOf(pipeline, pipeline.written)] == SlotState::converted) {
    Slot& next = pipeline.slots[slotOf(pipeline, pipeline.written)];
    hold.unlock();
    bool written = writeBatch(next, job);
    hold.lock();
    pipeline.complete = next.complete;
    pipeline.states[slotOf(pipeline, pipeline.written)] = SlotState::free;
    ++pipeline.written;
    if (!written) stopAll(pipeline);
    // Woken with the lock let go, a waiting thread does not wake only to
    // wait for the lock.
    hold.unlock();
    pipeline.slotFreed.notify_one();
    pipeline.turnReached.notify_all();
    hold.lock();
  }
  pipeline.writing = false;
}

// Converts a batch taken from the ring, then finishes it.
void runTaken(Pipeline& pipeline, std::unique_lock<std::mutex>& hold, long batch, Lane& lane,
                  const BatchJob& job) {
  hold.unlock();
  runIntoSlot(pipeline.slots[slotOf(pipeline, batch)], batch, lane);
  hold.lock();
  finishBatch(pipeline, hold, batch, job);
}

void workOn(Pipeline& pipeline, Lane& lane, const BatchJob& job) {
  std::unique_lock<std::mutex> hold(pipeline.lock);
  for (;;) {
    pipeline.batchFilled.wait(hold, [&] {
      return pipeline.stopped || pipeline.taken < pipeline.filled || pipeline.inputDone;
    });
    if (pipeline.stopped || pipeline.taken == pipeline.filled) return;
    runTaken(pipeline, hold, pipeline.taken++, lane, job);
  }
}

// Runs one stage's loop; a failed allocation stops the whole pipeline, to
// be reported by the caller, instead of ending the program.
template <typename Stage>
void guarded(Pipeline& pipeline, Stage stage) {
  try {
    stage();
  } catch (const std::bad_alloc&) {
    std::lock_guard<std::mutex> hold(pipeline.lock);
    pipeline.outOfMemory = true;
    stopAll(pipeline);
  }
}

// The caller's thread reads, and converts a batch itself whenever the ring
// is full, so that on few processors no processor waits while batches do.
// A batch grown past its size by a long record it converts straight to the
// run's outputs, once everything before it is written: the long record is
// then held once, not once a slot and once a worker, and its output is not
// held at all; the batch's bytes are given back after. When the input is
// read it converts what is left to take.
void readInto(Pipeline& pipeline, LineReader& input, const BatchSettings& settings, const BatchJob& job,
              Lane& helper, Lane& direct) {
  LinesBefore soFar;
  std::unique_lock<std::mutex> hold(pipeline.lock);
  for (long batch = 0;; ++batch) {
    std::size_t slot = slotOf(pipeline, batch);
    while (!pipeline.stopped && pipeline.states[slot] != SlotState::free) {
      if (pipeline.taken < pipeline.filled)
        runTaken(pipeline, hold, pipeline.taken++, helper, job);
      else
        pipeline.slotFreed.wait(hold);
    }
    if (pipeline.stopped) return;
    hold.unlock();
    Slot& filling = pipeline.slots[slot];
    fillBatch(input, job.shape, settings.batchBytes, soFar, filling.lines);
    bool last = filling.lines.last;  // read before the batch is handed on
    bool directly = filling.lines.bytes.size() > 2 * settings.batchBytes + LONG_RECORD_BYTES;
    hold.lock();
    if (directly) {
      auto turn = [&] { return pipeline.stopped || pipeline.written == batch; };
      pipeline.turnReached.wait(hold, turn);
      if (pipeline.stopped) return;
      hold.unlock();
      runStraightThrough(filling, direct);
      std::vector<char>().swap(filling.lines.bytes);
      hold.lock();
    }
    pipeline.states[slot] = SlotState::filled;
    pipeline.filled = batch + 1;
    pipeline.inputDone = last;
    if (directly) {
      pipeline.taken = batch + 1;
      finishBatch(pipeline, hold, batch, job);
    }
    hold.unlock();
    if (last) pipeline.batchFilled.notify_all();
    else if (!directly) pipeline.batchFilled.notify_one();
    hold.lock();
    if (last) break;
  }
  while (!pipeline.stopped && pipeline.taken < pipeline.filled)
    runTaken(pipeline, hold, pipeline.taken++, helper, job);
}

bool runOnThreads(LineReader& input, const BatchSettings& settings, const BatchJob& job) {
  Pipeline pipeline;
  // A slot for each converting thread (the workers and the caller's), one
  // being filled and one being written, so that no stage waits for want of
  // a slot.
  pipeline.slots.resize(batchSlots(settings));
  for (std::size_t i = 0; i < pipeline.slots.size(); ++i) {
    pipeline.slots[i].index = i;
    pipeline.slots[i].held.resize(job.outputs.size());
  }
  pipeline.states.assign(pipeline.slots.size(), SlotState::free);
  std::vector<Lane> lanes(static_cast<std::size_t>(settings.workers));
  for (Lane& lane : lanes) prepareLane(lane, job, settings, pipeline);

  // Everything the threads share is made before the first one starts, so
  // that nothing can fail while some run and others do not.
  Lane helper;
  prepareLane(helper, job, settings, pipeline);
  Lane direct;
  prepareDirectLane(direct, job);
  std::vector<std::thread> converters;
  converters.reserve(lanes.size());
  // A thread that cannot be had, for want of threads or of memory, ends
  // the starting: the workers that did start go on; with none, one thread
  // does it all.
  for (Lane& lane : lanes) {
    try {
      converters.emplace_back([&pipeline, &lane, &job] { guarded(pipeline, [&] { workOn(pipeline, lane, job); }); });
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  if (converters.empty()) return runInTurn(input, settings, job);
  guarded(pipeline, [&] { readInto(pipeline, input, settings, job, helper, direct); });
  {
    // The reader may have stopped for want of memory: nothing more comes.
    std::lock_guard<std::mutex> hold(pipeline.lock);
    if (pipeline.outOfMemory) stopAll(pipeline);
  }
  for (std::thread& converter : converters) converter.join();
  if (pipeline.outOfMemory) throw std::bad_alloc();
  return !pipeline.stopped && pipeline.complete;
}

}  // namespace

int workersFor(int processors) { return processors <= 1 ? 0 : std::min(processors - 1, MAX_WORKERS); }

std::size_t batchSlots(const BatchSettings& settings) {
  return settings.workers <= 0 ? 1 : static_cast<std::size_t>(settings.workers) + 3;
}

bool runBatches(LineReader& input, const BatchSettings& settings, const BatchJob& job) {
  if (settings.workers <= 0) return runInTurn(input, settings, job);
  return runOnThreads(input, settings, job);
}

}  // namespace zelmo
