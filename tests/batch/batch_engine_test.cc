// The batch engine on a job of its own, which knows nothing of problems: a
// short line that begins with a blank starts a record of two lines. Every
// batching gives the bytes of a plain loop over the lines.
#include "batch/batch_engine.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "random_input.h"
#include "test_support.h"

namespace zelmo {
namespace {

using testing::sameBytes;

bool startsRecord(std::string_view line) { return !line.empty() && line[0] == ' ' && line.size() < 16; }

bool takeRecordRest(LineReader& input, long& lines, std::string& spare) {
  if (!readLine(input, spare)) return false;
  ++lines;
  return true;
}

const InputShape SHAPE{startsRecord, takeRecordRest, 8};

// Writes every line with its number to the first output, and a line for
// every record to the second.
struct Numbering {
  Output* lines = nullptr;
  Output* records = nullptr;
  long lineNumber = 0;
  long recordNumber = 0;
  std::string spare;

  void writeNumbered(std::string_view text) {
    lines->writeText(std::to_string(lineNumber) + ":");
    lines->writeLine(text);
  }
  bool convert(LineReader& input, const BatchStart& start) {
    if (start.before != nullptr) {
      lineNumber = start.before->lines;
      recordNumber = start.before->records;
    }
    return cutLines(input, start.cut, spare, start.continuesLine, [&](const LinePiece& piece) {
      if (piece.begins) ++lineNumber;
      if (piece.continuation || !startsRecord(piece.text)) {
        if (!piece.continuation) lines->writeText(std::to_string(lineNumber) + ":");
        lines->writeText(piece.text);
        if (piece.whole) lines->writeLine("");
        return true;
      }
      writeNumbered(piece.text);
      records->writeLine("record " + std::to_string(++recordNumber) + " at line " + std::to_string(lineNumber));
      std::string rest;
      if (!readLine(input, rest)) return false;
      ++lineNumber;
      writeNumbered(rest);
      return true;
    });
  }
};

struct Result {
  std::string lines;
  std::string records;
  bool complete = true;
};

// The input's reader and the two outputs a run writes, kept in memory.
struct Streams {
  explicit Streams(const std::string& input) : source(input), reader(source) {}
  MemorySource source;
  LineReader reader;
  MemorySink lineSink, recordSink;
  Output lines{lineSink, FILE_LINE_END};
  Output records{recordSink, CONSOLE_LINE_END};

  Result result(bool complete) {
    lines.flush();
    records.flush();
    return {lineSink.data, recordSink.data, complete};
  }
};

Result plainly(const std::string& input) {
  Streams streams(input);
  LineReader& reader = streams.reader;
  Output& lines = streams.lines;
  Output& records = streams.records;
  Numbering numbering;
  numbering.lines = &lines;
  numbering.records = &records;
  std::string line;
  Result result;
  while (result.complete && readLine(reader, line)) {
    ++numbering.lineNumber;
    numbering.writeNumbered(line);
    if (!startsRecord(line)) continue;
    records.writeLine("record " + std::to_string(++numbering.recordNumber) + " at line " +
                      std::to_string(numbering.lineNumber));
    result.complete = readLine(reader, line);
    if (!result.complete) break;
    ++numbering.lineNumber;
    numbering.writeNumbered(line);
  }
  return streams.result(result.complete);
}

Result inBatches(const std::string& input, const BatchSettings& settings, std::size_t heldLimit) {
  Streams streams(input);
  BatchJob job;
  job.shape = SHAPE;
  job.outputs = {{&streams.lines, heldLimit}, {&streams.records, heldLimit}};
  job.makeConverter = [](const std::vector<Output*>& outputs) -> ConvertBatch {
    auto numbering = std::make_shared<Numbering>();
    numbering->lines = outputs[0];
    numbering->records = outputs[1];
    return [numbering](LineReader& lines, const BatchStart& start) { return numbering->convert(lines, start); };
  };
  std::vector<long> writtenSlots;
  job.written = [&](std::size_t slot) {
    EXPECT_LT(slot, batchSlots(settings));
    writtenSlots.push_back(static_cast<long>(slot));
  };
  bool complete = runBatches(streams.reader, settings, job);
  EXPECT_FALSE(writtenSlots.empty());
  return streams.result(complete);
}

TEST(BatchEngine, EveryBatchingGivesThePlainLoop) {
  std::mt19937 random(2512);
  std::uniform_int_distribution<std::size_t> batchBytes(1, 2000);
  const std::size_t heldLimits[] = {std::size_t(1) << 18, 16};  // 16: nearly every batch writes straight through
  for (int file = 0; file < 300; ++file) {
    std::string input = testing::randomInput(random);
    if (file % 10 == 0) input += std::string(5000, 'x') + "\r\n";  // a line taken in parts
    Result plain = plainly(input);
    for (BatchSettings settings : {BatchSettings{0, 1 << 15}, BatchSettings{0, batchBytes(random)},
                                   BatchSettings{1, batchBytes(random)}, BatchSettings{4, batchBytes(random)}}) {
      Result batched = inBatches(input, settings, heldLimits[file % 2]);
      SCOPED_TRACE(std::to_string(settings.workers) + " workers, batches of " + std::to_string(settings.batchBytes));
      ASSERT_EQ(plain.complete, batched.complete);
      ASSERT_TRUE(sameBytes(plain.lines, batched.lines));
      ASSERT_TRUE(sameBytes(plain.records, batched.records));
    }
  }
}

TEST(BatchEngine, ThreadsAreForTheOtherProcessors) {
  EXPECT_EQ(batchSlots({0, 1}), 1u);
  EXPECT_EQ(batchSlots({3, 1}), 6u);  // a slot for each converting thread, one being filled, one written
}

}  // namespace
}  // namespace zelmo
