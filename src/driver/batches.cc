#include "driver/batches.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "driver/problem_steps.h"
#include "driver/processors.h"
#include "io/line_reader.h"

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
// A batch holds about its size, up to twice that with a part of a long
// free-text line, and records of some hundred bytes. One that holds this
// much more has a long record, which the reading thread converts alone, so
// that long record lines (up to the limit of record_reader.h) are held by
// one thread at a time, not by every slot and every worker.
constexpr std::size_t LONG_RECORD_BYTES = 1 << 16;
// A batch holds at most this much output for each of the output file and
// the console; past it, it waits for its turn and writes straight through,
// so that no input makes the held output grow without bound.
constexpr std::size_t HELD_OUTPUT_LIMIT = 1 << 18;
// A batch's report is some ten times its input, so its page is held up to
// a larger limit: past it the batch waits its turn, which would stop the
// other workers' batches from being written meanwhile. Kept to 1 MiB so
// that every slot's held page together stays well under 64 MiB.
constexpr std::size_t HELD_REPORT_LIMIT = 1 << 20;

struct Pipeline;

// Where a worker's output goes: held for the writer, or, once it has grown
// past its limit and every batch before this one is written,
// straight to the run's own output.
class BatchSink : public ByteSink {
 public:
  std::string* held = nullptr;  // the batch's held text
  Output* target = nullptr;     // the run's output, once the batch writes straight through
  Output* runOutput = nullptr;  // the run's output this sink stands for
  Pipeline* pipeline = nullptr;  // null: one thread, always held
  std::size_t heldLimit = HELD_OUTPUT_LIMIT;
  long batch = 0;

  bool write(const char* data, std::size_t size) override;
  bool finish() override { return true; }
  std::string errorText() const override { return {}; }
};

// What one converting thread owns: its problem storage, its copy of the run
// and the two outputs it points at the batch being converted.
struct Worker {
  ProblemStorage storage;
  RunContext run;
  std::size_t outputRoom = 0;  // the size of a batch's output buffer
  BatchSink outputSink;
  BatchSink consoleSink;
  BatchSink reportSink;
  Output output;
  Output console;
  Output report;
  ProblemReporter reporter;
};

// A worker that writes straight to the run's outputs, the report included.
void prepareDirectWorker(Worker& direct, const RunContext& run, RunReport* report) {
  direct.run = run;
  if (report == nullptr) return;
  direct.reporter.attach(direct.run, report->page());
  direct.storage.reporter = &direct.reporter;
}

void prepareWorker(Worker& worker, RunContext& shared, const BatchSettings& settings,
                   Pipeline& pipeline, RunReport* report) {
  worker.run = shared;
  worker.outputRoom = std::max<std::size_t>(OUTPUT_ROOM_PER_INPUT_BYTE * settings.batchBytes, 64);
  worker.outputSink.runOutput = shared.outputFile;
  worker.consoleSink.runOutput = shared.console;
  worker.outputSink.pipeline = worker.consoleSink.pipeline = worker.reportSink.pipeline = &pipeline;
  worker.output = Output(worker.outputSink, FILE_LINE_END, WORKER_BUFFER_SIZE);
  worker.console = Output(worker.consoleSink, CONSOLE_LINE_END, WORKER_BUFFER_SIZE);
  worker.run.outputFile = &worker.output;
  worker.run.console = &worker.console;
  if (report == nullptr) return;
  worker.reportSink.runOutput = &report->page();
  worker.reportSink.heldLimit = HELD_REPORT_LIMIT;
  worker.report = Output(worker.reportSink, CONSOLE_LINE_END, WORKER_BUFFER_SIZE);
  worker.reporter.attach(worker.run, worker.report);
  worker.storage.reporter = &worker.reporter;
}

// Converts the batch's lines through the worker's run, to its outputs.
void convertLinesOf(Batch& batch, Worker& worker) {
  worker.run.problemNumber = batch.before.problems;
  worker.run.lineNumber = batch.before.lines;
  worker.run.firstProblem = batch.before.problems == 0;
  worker.run.openingWritten = batch.before.anyOutput;
  ProblemReporter* reporter = worker.storage.reporter;
  if (reporter != nullptr) reporter->beginBatch(batch.tally);
  LineReader reader = makePieceReader(batch.bytes, !batch.last);
  batch.complete = convertLines(reader, worker.storage, worker.run, batch.continuesLine);
  givePieceBack(reader, batch.bytes);
}

void pointSink(BatchSink& sink, std::string& held, long batch) {
  held.clear();
  sink.held = &held;
  sink.target = nullptr;
  sink.batch = batch;
}

// Converts the batch into its own output buffer and strings.
void convertBatch(Batch& batch, long number, Worker& worker) {
  pointSink(worker.outputSink, batch.output, number);
  pointSink(worker.consoleSink, batch.console, number);
  pointSink(worker.reportSink, batch.report, number);
  worker.output.exchangeBuffer(batch.outputBuffer, worker.outputRoom);
  convertLinesOf(batch, worker);
  batch.outputUsed = worker.output.exchangeBuffer(batch.outputBuffer, batch.outputBuffer.size());
  worker.console.flush();
  if (worker.storage.reporter != nullptr) worker.report.flush();
}

// Converts the batch straight to the run's own outputs: the batch itself
// is left with no output.
void convertBatchDirectly(Batch& batch, Worker& direct) {
  batch.output.clear();
  batch.console.clear();
  batch.report.clear();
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
  releaseLarge(batch.output);
  releaseLarge(batch.console);
  releaseLarge(batch.report);
}

bool writesFailed(const RunContext& run, RunReport* report) {
  return run.outputFile->failed() || run.console->failed() || (report != nullptr && report->page().failed());
}

// Hands the batch's output to the run's outputs; false when a write failed.
bool writeBatch(Batch& batch, RunContext& run, RunReport* report) {
  run.outputFile->writeText(batch.output);
  run.outputFile->writeText(std::string_view(batch.outputBuffer.data(), batch.outputUsed));
  run.console->writeText(batch.console);
  if (report != nullptr) {
    report->page().writeText(batch.report);
    report->add(batch.tally);
  }
  releaseLarge(batch);
  return !writesFailed(run, report);
}

// One thread does it all: the lines are converted straight from the input,
// with no batch between, in stretches of about a batch's size, after each
// of which the report takes the stretch's counts.
bool convertInTurn(LineReader& input, RunContext& run, const BatchSettings& settings, RunReport* report) {
  Worker direct;
  prepareDirectWorker(direct, run, report);
  ProblemReporter* reporter = direct.storage.reporter;
  ReportTally tally;
  bool more = true;
  bool complete = true;
  while (more) {
    if (reporter != nullptr) reporter->beginBatch(tally);
    more = convertStretch(input, direct.storage, direct.run, freeTextPartBytes(settings.batchBytes),
                          settings.batchBytes, complete);
    if (reporter != nullptr) report->add(tally);
    if (writesFailed(run, report)) return false;
  }
  run.problemNumber = direct.run.problemNumber;
  return complete;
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
  std::vector<Batch> slots;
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
void finishBatch(Pipeline& pipeline, std::unique_lock<std::mutex>& hold, long batch, RunContext& run,
                 RunReport* report) {
  pipeline.states[slotOf(pipeline, batch)] = SlotState::converted;
  if (pipeline.writing) return;
  pipeline.writing = true;
  while (!pipeline.stopped && pipeline.written < pipeline.filled &&
         pipeline.states[slotOf(pipeline, pipeline.written)] == SlotState::converted) {
    Batch& next = pipeline.slots[slotOf(pipeline, pipeline.written)];
    hold.unlock();
    bool written = writeBatch(next, run, report);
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
void convertTaken(Pipeline& pipeline, std::unique_lock<std::mutex>& hold, long batch, Worker& worker,
                  RunContext& run, RunReport* report) {
  hold.unlock();
  convertBatch(pipeline.slots[slotOf(pipeline, batch)], batch, worker);
  hold.lock();
  finishBatch(pipeline, hold, batch, run, report);
}

void workOn(Pipeline& pipeline, Worker& worker, RunContext& run, RunReport* report) {
  std::unique_lock<std::mutex> hold(pipeline.lock);
  for (;;) {
    pipeline.batchFilled.wait(hold, [&] {
      return pipeline.stopped || pipeline.taken < pipeline.filled || pipeline.inputDone;
    });
    if (pipeline.stopped || pipeline.taken == pipeline.filled) return;
    convertTaken(pipeline, hold, pipeline.taken++, worker, run, report);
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
void readInto(Pipeline& pipeline, LineReader& input, const BatchSettings& settings, Worker& helper,
              Worker& direct, InputSoFar& soFar, RunContext& run, RunReport* report) {
  std::unique_lock<std::mutex> hold(pipeline.lock);
  for (long batch = 0;; ++batch) {
    std::size_t slot = slotOf(pipeline, batch);
    while (!pipeline.stopped && pipeline.states[slot] != SlotState::free) {
      if (pipeline.taken < pipeline.filled)
        convertTaken(pipeline, hold, pipeline.taken++, helper, run, report);
      else
        pipeline.slotFreed.wait(hold);
    }
    if (pipeline.stopped) return;
    hold.unlock();
    Batch& filling = pipeline.slots[slot];
    fillBatch(input, settings.batchBytes, soFar, filling);
    bool last = filling.last;  // read before the batch is handed on
    bool directly = filling.bytes.size() > 2 * settings.batchBytes + LONG_RECORD_BYTES;
    hold.lock();
    if (directly) {
      auto turn = [&] { return pipeline.stopped || pipeline.written == batch; };
      pipeline.turnReached.wait(hold, turn);
      if (pipeline.stopped) return;
      hold.unlock();
      convertBatchDirectly(filling, direct);
      std::vector<char>().swap(filling.bytes);
      hold.lock();
    }
    pipeline.states[slot] = SlotState::filled;
    pipeline.filled = batch + 1;
    pipeline.inputDone = last;
    if (directly) {
      pipeline.taken = batch + 1;
      finishBatch(pipeline, hold, batch, run, report);
    }
    hold.unlock();
    if (last) pipeline.batchFilled.notify_all();
    else if (!directly) pipeline.batchFilled.notify_one();
    hold.lock();
    if (last) break;
  }
  while (!pipeline.stopped && pipeline.taken < pipeline.filled)
    convertTaken(pipeline, hold, pipeline.taken++, helper, run, report);
}

bool convertOnThreads(LineReader& input, RunContext& run, const BatchSettings& settings,
                      RunReport* report) {
  Pipeline pipeline;
  // A slot for each converting thread (the workers and the caller's), one
  // being filled and one being written, so that no stage waits for want of
  // a slot.
  pipeline.slots.resize(static_cast<std::size_t>(settings.workers) + 3);
  pipeline.states.assign(pipeline.slots.size(), SlotState::free);
  std::vector<Worker> workers(static_cast<std::size_t>(settings.workers));
  for (Worker& worker : workers) prepareWorker(worker, run, settings, pipeline, report);

  // Everything the threads share is made before the first one starts, so
  // that nothing can fail while some run and others do not.
  Worker helper;
  prepareWorker(helper, run, settings, pipeline, report);
  Worker direct;
  prepareDirectWorker(direct, run, report);
  InputSoFar soFar;
  std::vector<std::thread> converters;
  converters.reserve(static_cast<std::size_t>(settings.workers));
  // A thread that cannot be had, for want of threads or of memory, ends
  // the starting: the workers that did start go on; with none, one thread
  // does it all.
  for (Worker& worker : workers) {
    try {
      converters.emplace_back(
          [&pipeline, &worker, &run, report] { guarded(pipeline, [&] { workOn(pipeline, worker, run, report); }); });
    } catch (const std::system_error&) {
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  if (converters.empty()) return convertInTurn(input, run, settings, report);
  guarded(pipeline, [&] { readInto(pipeline, input, settings, helper, direct, soFar, run, report); });
  {
    // The reader may have stopped for want of memory: nothing more comes.
    std::lock_guard<std::mutex> hold(pipeline.lock);
    if (pipeline.outOfMemory) stopAll(pipeline);
  }
  for (std::thread& converter : converters) converter.join();
  if (pipeline.outOfMemory) throw std::bad_alloc();
  run.problemNumber = soFar.problems;
  return !pipeline.stopped && pipeline.complete;
}

}  // namespace

int workersFor(int processors) { return processors <= 1 ? 0 : std::min(processors - 1, MAX_WORKERS); }

BatchSettings machineBatchSettings() {
  BatchSettings settings;
  settings.workers = workersFor(availableProcessors());
  return settings;
}

bool convertBatches(LineReader& input, RunContext& run, const BatchSettings& settings, RunReport* report) {
  if (settings.workers <= 0) return convertInTurn(input, run, settings, report);
  return convertOnThreads(input, run, settings, report);
}

}  // namespace zelmo
