#include "driver/batches.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>
#include <random>

#include <gtest/gtest.h>

#include "driver/conversion.h"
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
  // which the reader lets through one at a time.
  std::string input;
  for (int i = 0; i < 4; ++i) {
    input += std::string(1500000 + i, static_cast<char>('a' + i)) + "\r\n";
    input += lines({" 8 8 0", "#2'" + std::string(1200000 + i, 'x'), "KE1", "KE8"});
  }
  input += std::string(100000, 'z') + "\x1A\r\n";
  expectSameForAllSettings(input, "");
}

TEST(Batches, ALongFreeTextLineIsHeldInPartsOnly) {
  std::string input = lines({"short", std::string(1 << 20, 'a') + "\x1A" + std::string(1000, 'b'), " 8 8 0",
                             "#2", "KE1", "KE8", std::string(100000, 'c')});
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
  EXPECT_EQ(soFar.lines, 7);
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
    Output out = makeOutput(sink, FILE_LINE_END);
    Output console = makeOutput(consoleSink, CONSOLE_LINE_END);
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
  input += lines({" 8 8 0", "#2'" + std::string(1200000, 'h'), "KE1", "KE8", "after"});
  MemoryRun whole = convertBytes(input, "out.pyf", "");
  SlowSink sink;
  MemorySink consoleSink;
  Output out = makeOutput(sink, FILE_LINE_END, 64);
  Output console = makeOutput(consoleSink, CONSOLE_LINE_END);
  MemorySource source(input);
  LineReader reader = makeLineReader(source);
  RunContext run{&out, &console, 0, "", "OUT.LST", false, true};
  ASSERT_TRUE(convertInput(reader, run, {2, 1}).ok());
  flushOutput(console);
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
    Output out = makeOutput(sink, FILE_LINE_END);
    Output console = makeOutput(consoleSink, CONSOLE_LINE_END);
    LineReader reader = makeLineReader(source);
    RunContext run{&out, &console, 0, "", "OUT.LST", false, true};
    ASSERT_TRUE(convertInput(reader, run, {0, 1 << 15}).ok());
    flushOutput(out);
    flushOutput(console);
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
