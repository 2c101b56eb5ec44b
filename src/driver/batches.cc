#include "driver/batches.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "driver/conversion.h"
#include "driver/line_scan.h"
#include "driver/problem_record.h"

namespace zelmo {

namespace {

constexpr int MAX_WORKERS = 12;
// A worker's console only collects into the batch's string, so a small
// buffer is enough. Its output file writes straight into the batch's own
// buffer, which holds a batch's usual output (about three bytes for each
// byte of input); more goes on to the batch's overflow string.
constexpr std::size_t WORKER_BUFFER_SIZE = 1 << 12;
constexpr std::size_t OUTPUT_ROOM_PER_INPUT_BYTE = 3;
// Storage a batch keeps after a line far larger than usual; beyond it the
// storage is given back, so that a few huge lines do not stay resident.
constexpr std::size_t KEPT_BATCH_STORAGE = 1 << 20;

// What one converting thread owns: its problem storage, its copy of the run
// and the two outputs it points at the batch being converted.
struct Worker {
  Problem problem;
  RunContext run;
  std::size_t outputRoom = 0;  // the size of a batch's output buffer
  MemorySink unused;  // where the outputs point between batches
  Output output;
  Output console;
};

void prepareWorker(Worker& worker, const RunContext& shared, const BatchSettings& settings) {
  worker.run = shared;
  worker.outputRoom = std::max<std::size_t>(OUTPUT_ROOM_PER_INPUT_BYTE * settings.batchBytes, 64);
  worker.output = makeOutput(worker.unused, FILE_LINE_END, WORKER_BUFFER_SIZE);
  worker.console = makeOutput(worker.unused, CONSOLE_LINE_END, WORKER_BUFFER_SIZE);
  worker.run.outputFile = &worker.output;
  worker.run.console = &worker.console;
}

// Converts the batch's lines through the worker's run, to its outputs.
void convertLinesOf(Batch& batch, Worker& worker) {
  worker.run.problemNumber = batch.before.problems;
  worker.run.firstProblem = batch.before.problems == 0;
  worker.run.openingWritten = batch.before.anyOutput;
  LineReader reader = makePieceReader(batch.bytes, !batch.last);
  batch.complete = convertLines(reader, worker.problem, worker.run);
  givePieceBack(reader, batch.bytes);
}

// Converts the batch into its own output buffer and strings.
void convertBatch(Batch& batch, Worker& worker) {
  batch.output.data.clear();
  batch.console.data.clear();
  worker.output.sink = &batch.output;
  worker.console.sink = &batch.console;
  worker.output.buffer.swap(batch.outputBuffer);
  if (worker.output.buffer.size() != worker.outputRoom) worker.output.buffer.resize(worker.outputRoom);
  worker.output.used = 0;
  convertLinesOf(batch, worker);
  batch.outputUsed = worker.output.used;
  worker.output.buffer.swap(batch.outputBuffer);
  flushOutput(worker.console);
}

// Converts the batch straight to the run's own outputs: the batch itself
// is left with no output.
void convertBatchDirectly(Batch& batch, Worker& direct) {
  batch.output.data.clear();
  batch.console.data.clear();
  batch.outputUsed = 0;
  convertLinesOf(batch, direct);
}

template <typename Bytes>
void releaseLarge(Bytes& bytes) {
  if (bytes.capacity() > KEPT_BATCH_STORAGE) Bytes().swap(bytes);
}

// Gives back storage that a huge line made grow.
void releaseLarge(Batch& batch) {
  releaseLarge(batch.bytes);
  releaseLarge(batch.output.data);
  releaseLarge(batch.console.data);
}

// Hands the batch's output to the run's outputs; false when a write failed.
bool writeBatch(Batch& batch, RunContext& run) {
  writeText(*run.outputFile, batch.output.data);
  writeText(*run.outputFile, std::string_view(batch.outputBuffer.data(), batch.outputUsed));
  writeText(*run.console, batch.console.data);
  releaseLarge(batch);
  return !run.outputFile->failed && !run.console->failed;
}

// One thread does it all, writing straight to the run's outputs.
bool convertInTurn(LineReader& input, RunContext& run, const BatchSettings& settings) {
  Worker direct;
  direct.run = run;
  Batch batch;
  InputSoFar soFar;
  do {
    fillBatch(input, settings.batchBytes, soFar, batch);
    convertBatchDirectly(batch, direct);
    releaseLarge(batch);
    if (run.outputFile->failed || run.console->failed) return false;
  } while (!batch.last);
  run.problemNumber = soFar.problems;
  return batch.complete;
}

// The batches in flight live in a ring of slots; batch n uses slot n modulo
// the ring's size. A slot goes free -> filled -> converted -> free. Each
// stage waits on its own condition, so that a change wakes only the stage
// that can act on it.
enum class SlotState { free, filled, converted };

struct Pipeline {
  std::mutex lock;
  std::condition_variable slotFreed;  // the reader waits for it
  std::condition_variable batchFilled;  // the workers
  std::condition_variable batchConverted;  // the writer
  std::vector<Batch> slots;
  std::vector<SlotState> states;
  long filled = 0;         // batches the reader has filled
  long taken = 0;          // batches the workers have taken
  bool inputDone = false;  // the reader has filled its last batch
  bool stopped = false;    // a write failed: nothing more is to be done
  bool complete = true;    // the last batch written was complete
  long written = 0;        // batches the writer has written
};

std::size_t slotOf(const Pipeline& pipeline, long batch) {
  return static_cast<std::size_t>(batch) % pipeline.slots.size();
}

void workOn(Pipeline& pipeline, Worker& worker) {
  for (;;) {
    long batch;
    {
      std::unique_lock<std::mutex> hold(pipeline.lock);
      pipeline.batchFilled.wait(hold, [&] {
        return pipeline.stopped || pipeline.taken < pipeline.filled || pipeline.inputDone;
      });
      if (pipeline.stopped || pipeline.taken == pipeline.filled) return;
      batch = pipeline.taken++;
    }
    convertBatch(pipeline.slots[slotOf(pipeline, batch)], worker);
    {
      std::lock_guard<std::mutex> hold(pipeline.lock);
      pipeline.states[slotOf(pipeline, batch)] = SlotState::converted;
    }
    pipeline.batchConverted.notify_one();
  }
}

void writeInOrder(Pipeline& pipeline, RunContext& run) {
  for (long batch = 0;; ++batch) {
    std::size_t slot = slotOf(pipeline, batch);
    {
      std::unique_lock<std::mutex> hold(pipeline.lock);
      pipeline.batchConverted.wait(hold, [&] {
        return (batch < pipeline.filled && pipeline.states[slot] == SlotState::converted) ||
               (pipeline.inputDone && batch == pipeline.filled);
      });
      if (batch == pipeline.filled) return;
    }
    bool written = writeBatch(pipeline.slots[slot], run);
    {
      std::lock_guard<std::mutex> hold(pipeline.lock);
      pipeline.complete = pipeline.slots[slot].complete;
      pipeline.written = batch + 1;
      if (written) pipeline.states[slot] = SlotState::free;
      else pipeline.stopped = true;
    }
    pipeline.slotFreed.notify_one();
    if (!written) {
      pipeline.batchFilled.notify_all();
      return;
    }
  }
}

// The caller's thread reads. A batch grown far past its size by a huge line
// (and every batch when no worker could be started) it converts itself,
// straight to the run's outputs, once everything before it is written and
// while the writer waits for it: the huge line is then held once, not once
// a slot, and its output is not held at all.
void readInto(Pipeline& pipeline, LineReader& input, const BatchSettings& settings, Worker& direct,
              bool convertAll, InputSoFar& soFar) {
  for (long batch = 0;; ++batch) {
    std::size_t slot = slotOf(pipeline, batch);
    {
      std::unique_lock<std::mutex> hold(pipeline.lock);
      pipeline.slotFreed.wait(
          hold, [&] { return pipeline.stopped || pipeline.states[slot] == SlotState::free; });
      if (pipeline.stopped) return;
    }
    Batch& filling = pipeline.slots[slot];
    fillBatch(input, settings.batchBytes, soFar, filling);
    bool last = filling.last;  // read before the batch is handed on
    bool directly = convertAll || filling.bytes.size() > KEPT_BATCH_STORAGE;
    if (directly) {
      {
        std::unique_lock<std::mutex> hold(pipeline.lock);
        pipeline.slotFreed.wait(hold,
                                [&] { return pipeline.stopped || pipeline.written == batch; });
        if (pipeline.stopped) return;
      }
      convertBatchDirectly(filling, direct);
    }
    {
      std::lock_guard<std::mutex> hold(pipeline.lock);
      pipeline.states[slot] = directly ? SlotState::converted : SlotState::filled;
      pipeline.filled = batch + 1;
      if (directly) pipeline.taken = batch + 1;
      pipeline.inputDone = last;
    }
    if (last) pipeline.batchFilled.notify_all();
    else if (!directly) pipeline.batchFilled.notify_one();
    if (directly || last) pipeline.batchConverted.notify_one();
    if (last) return;
  }
}

bool convertOnThreads(LineReader& input, RunContext& run, const BatchSettings& settings) {
  Pipeline pipeline;
  // One slot for each worker, one being filled, one being written and one
  // spare, so that no stage waits for want of a slot.
  pipeline.slots.resize(static_cast<std::size_t>(settings.workers) + 3);
  pipeline.states.assign(pipeline.slots.size(), SlotState::free);
  std::vector<Worker> workers(static_cast<std::size_t>(settings.workers));
  for (Worker& worker : workers) prepareWorker(worker, run, settings);

  std::thread writer;
  try {
    writer = std::thread(writeInOrder, std::ref(pipeline), std::ref(run));
  } catch (const std::system_error&) {
    return convertInTurn(input, run, settings);  // no thread to be had: one thread does it all
  }
  std::vector<std::thread> converters;
  for (int i = 0; i < settings.workers; ++i) {
    try {
      converters.emplace_back(workOn, std::ref(pipeline), std::ref(workers[i]));
    } catch (const std::system_error&) {
      break;  // go on with the workers that did start
    }
  }
  Worker direct;
  direct.run = run;
  InputSoFar soFar;
  readInto(pipeline, input, settings, direct, converters.empty(), soFar);
  for (std::thread& converter : converters) converter.join();
  writer.join();
  run.problemNumber = soFar.problems;
  return !pipeline.stopped && pipeline.complete;
}

}  // namespace

BatchSettings machineBatchSettings() {
  BatchSettings settings;
  int processors = static_cast<int>(std::thread::hardware_concurrency());
  settings.workers = std::clamp(processors - 1, 0, MAX_WORKERS);
  return settings;
}

void fillBatch(LineReader& input, std::size_t batchBytes, InputSoFar& soFar, Batch& batch) {
  batch.before = soFar;
  batch.last = false;
  startCopy(input, batch.bytes);
  std::string_view line;
  // The cut needs no more of a line than tells whether it is a size line,
  // so a line put together stays short.
  std::string spare;
  auto next = [&] { return takeLine(input, spare, SIZE_LINE_LENGTH + 1, line); };
  while (!batch.last && (bytesCopied(input) < batchBytes || input.pendingEmptyLines > 0)) {
    if (!next()) {
      batch.last = true;
      break;
    }
    if (!line.empty()) soFar.anyOutput = true;
    if (isProblemStart(line)) {
      ++soFar.problems;
      for (int i = 0; i < RECORD_LINES_AFTER_SIZE_LINE && !batch.last; ++i)
        if (!next()) batch.last = true;
    }
  }
  if (!batch.last && !moreInput(input)) batch.last = true;
  endCopy(input);
}

bool convertBatches(LineReader& input, RunContext& run, const BatchSettings& settings) {
  if (settings.workers <= 0) return convertInTurn(input, run, settings);
  return convertOnThreads(input, run, settings);
}

}  // namespace zelmo
