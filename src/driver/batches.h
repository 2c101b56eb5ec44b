// The input is converted in batches: runs of whole lines, as they stand in
// the input, that never cut a record. One thread reads the input and cuts
// it into batches, worker threads convert them (and so does the reading
// thread when it has nothing to read), and the thread that converts the
// batch next in order writes its output. No problem depends on another but
// for its number, so every batch knows how many problems came before it. With no worker
// threads the stages run in turn on the caller's thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "io/byte_io.h"
#include "io/line_reader.h"
#include "record/run_context.h"
#include "report/report_page.h"
#include "report/run_report.h"

namespace zelmo {

struct BatchSettings {
  int workers = 0;                  // converting threads; 0 converts on the caller's thread
  std::size_t batchBytes = 1 << 15; // a batch is closed once it holds about this much input
};

// Worker threads for this many processors: one fewer than the processors,
// at most twelve, as the caller's thread reads and converts too; none for
// one processor, where the conversion runs on the caller's thread alone.
int workersFor(int processors);
// The settings for the processors this process may use.
BatchSettings machineBatchSettings();

// What the reader has seen so far that a batch's conversion depends on.
struct InputSoFar {
  long problems = 0;       // size lines read
  long lines = 0;          // whole lines read
  bool anyOutput = false;  // a line that gives output lines (any line not empty)
};

struct Batch {
  std::vector<char> bytes;  // the batch's lines as they stand in the input
  InputSoFar before;        // what came before the batch's first line
  bool continuesLine = false;  // the first bytes go on a free-text line of the batch before
  bool last = false;        // the input ends (or failed) after this batch
  bool complete = true;     // false when the input ended inside the batch's last record
  std::vector<char> outputBuffer;  // what the batch gives for the output file: its end,
  std::size_t outputUsed = 0;      // this many bytes,
  std::string output;              // after what did not fit in the buffer
  std::string console;      // and for the console
  std::string report;       // and for the report, when there is one,
  ReportTally tally;        // with the batch's counts for its summary
};

// Reads lines into `batch` (a size line always with the record lines after
// it) until it holds about `batchBytes` or the input ends, and counts them
// into `soFar`. A free-text line longer than that is cut into parts of a
// whole number of remark lines, which go to batches of their own, so that
// no batch holds more than about twice `batchBytes` but for a long record.
// A batch never ends just before a 0x1A or between the CR and the LF of a
// line end, so that its lines read alone just as they read in the whole
// input; it may end among the empty lines after a kept 0x1A, which it
// holds as a LF each (line_reader.h). A record line over the limit
// (record_reader.h) fails the input: the batch is the last, cut inside that
// line, which is held no further than the limit and a byte.
void fillBatch(LineReader& input, std::size_t batchBytes, InputSoFar& soFar, Batch& batch);
// The parts a long free-text line is taken in: a whole number of remark
// lines, at least two, so that a first part is never as short as a whole
// line that the hints look at.
std::size_t freeTextPartBytes(std::size_t batchBytes);

// Reads, converts and writes the whole input through run.outputFile and
// run.console, and the report when there is one. False when the input
// ended inside a record or a write failed. Sets run.problemNumber to the
// number of problems read.
bool convertBatches(LineReader& input, RunContext& run, const BatchSettings& settings,
                    RunReport* report = nullptr);

}  // namespace zelmo
