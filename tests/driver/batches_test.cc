#include "driver/batches.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>
#include <random>

#include <gtest/gtest.h>

#include "driver/conversion.h"
#include "record/record_reader.h"
#include "random_input.h"
#include "test_support.h"

namespace zelmo {
namespace {

using testing::lines;
using testing::sameBytes;

std::vector<std::string> batchLines(Batch& batch) {
  std::vector<std::string> result;
  LineReader reader = makePieceReader(batch.bytes, !batch.last);
  std::string line;
  while (readLine(reader, line)) result.push_back(line);
  givePieceBack(reader, batch.bytes);
  return result;
}

TEST(Batches, ABatchNeverCutsARecord) {
  // The info line looks like a size line; it still belongs to the record.
  // An empty line gives no output: what follows it still needs the opening.
  std::string input = lines({"", "free", " 8 8 0", " 8 8 0", "KE1", "KE8", " 8 8 0", "#2"});
  MemorySource source(input);
  LineReader reader = makeLineReader(source);
  InputSoFar soFar;
  Batch batch;
  struct Expected { std::vector<std::string> lines; long problemsBefore; bool outputBefore; bool last; };
  const Expected expected[] = {
      {{""}, 0, false, false},
      {{"free"}, 0, false, false},
      {{" 8 8 0", " 8 8 0", "KE1", "KE8"}, 0, true, false},
      {{" 8 8 0", "#2"}, 1, true, true},  // the input ends inside this record
  };
  for (const Expected& next : expected) {
    fillBatch(reader, 1, soFar, batch);
    EXPECT_EQ(batchLines(batch), next.lines);
    EXPECT_EQ(batch.before.problems, next.problemsBefore);
    EXPECT_EQ(batch.before.anyOutput, next.outputBefore);
    EXPECT_EQ(batch.last, next.last);
  }
  EXPECT_EQ(soFar.problems, 2);
}

TEST(Batches, EachBatchReadsAloneAsInTheWholeInput) {
  // Lines longer than the reader's buffer, CR LF cut by its end, every
  // line-end style, 0x1A marks kept inside the input with empty lines after
  // them: the lines of the batches, each read alone, are the input's lines.
  std::string input;
  for (int i = 0; i < 3000; ++i) {
    std::string line(static_cast<std::size_t>(i * 37 % 200), static_cast<char>('a' + i % 26));
    if (i % 500 == 7) line.assign(100000, 'x');
    if (i % 97 == 3) line += "\x1A\r\n\r\n\n";
    input += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  }
  input += "end\x1A\r\n";
  std::vector<std::string> expected;
  {
    MemorySource source(input);
    LineReader whole = makeLineReader(source);
    std::string line;
    while (readLine(whole, line)) expected.push_back(line);
  }
  ASSERT_EQ(expected.back(), "end");
  for (std::size_t batchBytes : {1, 1000, 65535, 65536, 70000}) {
    MemorySource source(input);
    LineReader reader = makeLineReader(source);
    InputSoFar soFar;
    Batch batch;
    std::vector<std::string> read;
    do {
      fillBatch(reader, batchBytes, soFar, batch);
      std::vector<std::string> inBatch = batchLines(batch);
      // A long line goes on from the batch before: its parts join up.
      std::size_t first = 0;
      if (batch.continuesLine && !read.empty()) {
        if (!inBatch.empty()) read.back() += inBatch[0];
        first = 1;
      }
      for (std::size_t i = first; i < inBatch.size(); ++i) read.push_back(std::move(inBatch[i]));
    } while (!batch.last);
    EXPECT_EQ(read, expected) << batchBytes;
  }
}

// Every way of cutting the input into batches and converting them gives the
// bytes of one batch converted in turn: output, console and outcome.
void expectSameForAllSettings(const std::string& input, const std::string& options) {
  MemoryRun whole = convertBytes(input, "out.pyf", options, {0, std::size_t(1) << 30});
  for (const BatchSettings settings : {BatchSettings{0, 1}, BatchSettings{3, 1},
                                       BatchSettings{2, 200}, BatchSettings{8, 4096}}) {
    MemoryRun run = convertBytes(input, "out.pyf", options, settings);
    ASSERT_TRUE(sameBytes(whole.outputFile, run.outputFile))
        << settings.workers << " workers, " << settings.batchBytes << " bytes";
    ASSERT_TRUE(sameBytes(whole.console, run.console));
    ASSERT_EQ(whole.status.place, run.status.place);
    ASSERT_EQ(whole.status.cause, run.status.cause);
  }
}

TEST(Batches, EveryBatchingGivesTheSameConversion) {
  std::mt19937 random(1224);
  static const char* const OPTIONS[] = {"", "TX", "AU"};
  expectSameForAllSettings("", "");  // an empty batch has no storage at all
  for (int file = 0; file < 500; ++file)
    expectSameForAllSettings(testing::randomInput(random), OPTIONS[file % 3]);
}

TEST(Batches, HugeLinesConvertTheSameOnThreads) {
  // Free-text lines cut into parts, and records far past a batch's size,
  // which the reader lets through one at a time: info lines up to the
  // limit of a record line, which binds no free-text line.
  std::string input;
  for (int i = 0; i < 4; ++i) {
    input += std::string(i == 0 ? 3 << 20 : 1500000 + i, static_cast<char>('a' + i)) + "\r\n";
    input += lines({" 8 8 0", "#2'" + std::string(MAX_RECORD_LINE_BYTES - 3 - i * 100000, 'x'), "KE1", "KE8"});
  }
  input += std::string(100000, 'z') + "\x1A\r\n";
  ASSERT_TRUE(convertBytes(input, "out.pyf", "").status.ok());
  expectSameForAllSettings(input, "");
}

TEST(Batches, ALongFreeTextLineIsHeldInPartsOnly) {
  // So are the 50,000 empty lines after a kept mark, which the reader takes
  // from the input at once.
  std::vector<std::string> all = {"short", std::string(1 << 20, 'a') + "\x1A" + std::string(1000, 'b'), " 8 8 0",
                                  "#2", "KE1", "KE8", "mark\x1A"};
  all.resize(all.size() + 50000);
  all.push_back(std::string(100000, 'c'));
  std::string input = lines(all);
  MemorySource source(input);
  LineReader reader = makeLineReader(source);
  InputSoFar soFar;
  Batch batch;
  std::size_t largest = 0, batches = 0;
  do {
    fillBatch(reader, 4096, soFar, batch);
    largest = std::max(largest, batch.bytes.size());
    ++batches;
  } while (!batch.last);
  EXPECT_LE(largest, 2 * 4096u);
  EXPECT_GT(batches, 250u);
  EXPECT_EQ(soFar.lines, 50008);
  EXPECT_EQ(soFar.problems, 1);
}

TEST(Batches, ABatchWithMuchOutputWritesItStraightThrough) {
  // 300 pieces on one square report each other: megabytes of console text
  // from one small record, more than a batch holds back for the writer.
  std::string white = "KE1";
  for (int i = 0; i < 300; ++i) white += "DD4";
  std::string input;
  for (int i = 0; i < 3; ++i) input += lines({" 8 8 0", "#2", white, "KE8", "text"});
  MemoryRun whole = convertBytes(input, "out.pyf", "");
  ASSERT_GT(whole.console.size(), 2u << 20);
  expectSameForAllSettings(input, "");
}

const BatchSettings EVERY_BATCHING[] = {{0, 1 << 15}, {0, 1}, {3, 1}, {2, 200}, {8, 4096}};

TEST(Batches, ARecordLineOverTheLimitStopsTheRun) {
  // Lines 1 to 6 come before the record of line 7.
  const std::string before = lines({"free", " 8 8 0", "#2", "KE1", "KE8", "more free text"});
  const std::size_t limit = MAX_RECORD_LINE_BYTES;
  struct Row { int longLine; std::size_t length; std::string_view end; const char* cause; };
  const Row rows[] = {
      {8, limit, "\r\n", ""},
      {9, limit, "\n", ""},
      {10, limit, "\x1A", ""},  // the mark at the end of the input is dropped
      {8, limit + 1, "\r\n", "line 8 is longer than 1 MiB"},
      {9, limit + 1, "\r", "line 9 is longer than 1 MiB"},
      {10, limit + 1, "", "line 10 is longer than 1 MiB"},
      {10, limit, "\x1A" "b", "line 10 is longer than 1 MiB"},  // a kept mark is the line's
  };
  for (const Row& row : rows) {
    std::string record[] = {" 8 8 0", "#2", "KE1", "KE8"};
    std::string& longLine = record[row.longLine - 7];
    longLine.resize(row.length, 'a');
    std::string input = before;
    for (const std::string& line : record) input += line + (&line == &longLine ? std::string(row.end) : "\r\n");
    for (const BatchSettings& settings : EVERY_BATCHING) {
      MemoryRun run = convertBytes(input, "out.pyf", "", settings);
      std::string where = "line " + std::to_string(row.longLine) + " of " + std::to_string(row.length) +
                          " bytes, " + std::to_string(settings.workers) + " workers";
      if (*row.cause == 0) {
        EXPECT_TRUE(run.status.ok()) << where << ": " << run.status.cause;
        EXPECT_NE(run.console.find("Problems converted: 2 "), std::string::npos) << where;
      } else {
        EXPECT_EQ(run.status.place, FaultPlace::input) << where;
        EXPECT_EQ(run.status.cause, row.cause) << where;
        EXPECT_EQ(run.console.find("Problems converted:"), std::string::npos) << where;
      }
    }
  }
}

// `start`, then a line of 64 MiB made as it is read: counts the bytes
// handed out.
class LongLineSource : public ByteSource {
 public:
  explicit LongLineSource(std::string_view start) : start_(start) {}
  long read(char* buffer, std::size_t capacity) override {
    std::size_t count = std::min(capacity, start_.size());
    std::copy(start_.begin(), start_.begin() + static_cast<long>(count), buffer);
    start_.remove_prefix(count);
    std::size_t filler = std::min(capacity - count, LINE_BYTES - std::min(LINE_BYTES, given));
    std::fill(buffer + count, buffer + count + filler, 'a');
    given += filler;
    return static_cast<long>(count + filler);
  }
  std::string errorText() const override { return {}; }
  static constexpr std::size_t LINE_BYTES = std::size_t(64) << 20;
  std::size_t given = 0;  // of the long line

 private:
  std::string_view start_;
};

TEST(Batches, ARecordLineIsRefusedBeforeItIsHeldWhole) {
  // The reading stops a little past the limit, with the fault.
  struct Row { const char* start; const char* cause; };
  const Row rows[] = {{" 8 8 0\r\n", "line 2 is longer than 1 MiB"},
                      {"free\r\n 8 8 0\r\n#2\r\nKE1\r\n", "line 5 is longer than 1 MiB"}};
  for (const Row& row : rows) {
    for (const BatchSettings& settings : EVERY_BATCHING) {
      LongLineSource source(row.start);
      LineReader reader = makeLineReader(source);
      MemorySink sink, consoleSink;
      Output out(sink, FILE_LINE_END);
      Output console(consoleSink, CONSOLE_LINE_END);
      RunContext run{&out, &console, 0, "", "OUT.LST", false, true};
      RunStatus status = convertInput(reader, run, settings);
      EXPECT_EQ(status.place, FaultPlace::input);
      EXPECT_EQ(status.cause, row.cause) << settings.workers << " workers";
      EXPECT_LE(source.given, MAX_RECORD_LINE_BYTES + (1 << 17)) << settings.workers << " workers";
    }
  }
}

// A source whose allocation fails after some reads, as memory running out
// while the input is read would.
class FailingAllocationSource : public ByteSource {
 public:
  explicit FailingAllocationSource(std::string_view data) : inner_(data) {}
  long read(char* buffer, std::size_t capacity) override {
    if (++reads_ == 3) throw std::bad_alloc();
    return inner_.read(buffer, capacity < 100 ? capacity : 100);
  }
  std::string errorText() const override { return {}; }

 private:
  MemorySource inner_;
  int reads_ = 0;
};

TEST(Batches, MemoryRunningOutStopsEveryThread) {
  std::string input;
  for (int i = 0; i < 50; ++i) input += lines({" 8 8 0", "#2", "KE1", "KE8"});
  for (int workers : {0, 1, 3}) {
    FailingAllocationSource source(input);
    LineReader reader = makeLineReader(source);
    MemorySink sink, consoleSink;
    Output out(sink, FILE_LINE_END);
    Output console(consoleSink, CONSOLE_LINE_END);
    RunContext run{&out, &console, 0, "", "OUT.LST", false, true};
    EXPECT_THROW(convertBatches(reader, run, {workers, 64}), std::bad_alloc) << workers;
  }
}

// A sink slow to take its first writes, so that the writer thread falls
// behind the reader, which comes to the huge record meanwhile.
class SlowSink : public MemorySink {
 public:
  bool write(const char* bytes, std::size_t size) override {
    if (++writes_ <= 40) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return MemorySink::write(bytes, size);
  }

 private:
  int writes_ = 0;
};

TEST(Batches, AHugeRecordWaitsForEverythingBeforeIt) {
  // The reader converts a huge record itself, straight to the output: only
  // once the slow writer has written every batch before it.
  std::string input;
  for (int i = 0; i < 3; ++i) input += lines({" 8 8 0", "#2'Problem " + std::to_string(i), "KE1", "KE8"});
  input += lines({" 8 8 0", "#2'" + std::string(MAX_RECORD_LINE_BYTES - 3, 'h'), "KE1", "KE8", "after"});
  MemoryRun whole = convertBytes(input, "out.pyf", "");
  SlowSink sink;
  MemorySink consoleSink;
  Output out(sink, FILE_LINE_END, 64);
  Output console(consoleSink, CONSOLE_LINE_END);
  MemorySource source(input);
  LineReader reader = makeLineReader(source);
  RunContext run{&out, &console, 0, "", "OUT.LST", false, true};
  ASSERT_TRUE(convertInput(reader, run, {2, 1}).ok());
  console.flush();
  EXPECT_TRUE(sameBytes(whole.outputFile, sink.data));
}

// Hands out its bytes a few at a time, so that the reader's buffer is
// filled anew inside many records, where the record lines read before are
// views of it.
class TricklingSource : public ByteSource {
 public:
  TricklingSource(std::string_view data, std::size_t chunk) : data_(data), chunk_(chunk) {}
  long read(char* buffer, std::size_t capacity) override {
    std::size_t count = std::min({capacity, chunk_, data_.size()});
    std::copy(data_.begin(), data_.begin() + static_cast<long>(count), buffer);
    data_.remove_prefix(count);
    return static_cast<long>(count);
  }
  std::string errorText() const override { return {}; }

 private:
  std::string_view data_;
  std::size_t chunk_;
};

TEST(Batches, InputReadAFewBytesAtATimeConvertsTheSame) {
  std::mt19937 random(1225);
  std::string input = testing::readFile(std::string(ZELMO_EXAMPLES) + "/collection.out");
  for (int file = 0; file < 20; ++file) input += testing::randomInput(random);
  MemoryRun whole = convertBytes(input, "out.pyf", "");
  for (std::size_t chunk : {1, 2, 3, 5, 8, 13, 64, 1000}) {
    TricklingSource source(input, chunk);
    MemorySink sink;
    MemorySink consoleSink;
    Output out(sink, FILE_LINE_END);
    Output console(consoleSink, CONSOLE_LINE_END);
    LineReader reader = makeLineReader(source);
    RunContext run{&out, &console, 0, "", "OUT.LST", false, true};
    ASSERT_TRUE(convertInput(reader, run, {0, 1 << 15}).ok());
    out.flush();
    console.flush();
    EXPECT_TRUE(sameBytes(whole.outputFile, sink.data)) << chunk << " bytes a read";
    EXPECT_TRUE(whole.console.starts_with(consoleSink.data)) << chunk << " bytes a read";
  }
}

TEST(Batches, TheSampleCollectionConvertsTheSameOnThreads) {
  std::string collection = testing::readFile(std::string(ZELMO_EXAMPLES) + "/collection.out");
  std::string many;
  for (int i = 0; i < 50; ++i) many += collection;
  expectSameForAllSettings(many, "");
}

}  // namespace
}  // namespace zelmo
