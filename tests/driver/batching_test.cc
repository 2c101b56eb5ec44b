// The conversion of a whole input in batches: every batching, on no thread
// but the caller's, on one worker or on several, gives the bytes of the
// plain reference (plain_conversion.h); huge lines and records, a record
// line over the limit, memory running out, a slow output and a trickling
// input.
#include <algorithm>
#include <chrono>
#include <new>
#include <thread>
#include <random>

#include <gtest/gtest.h>

#include "batch/batch_engine.h"
#include "driver/conversion.h"
#include "driver/plain_conversion.h"
#include "driver/run.h"
#include "record/record_reader.h"
#include "random_input.h"
#include "report_checks.h"
#include "test_support.h"

namespace zelmo {
namespace {

using testing::lines;
using testing::sameBytes;

// Every way of cutting the input into batches and converting them, on
// no thread but the caller's, on one worker or on several, gives the bytes
// of the plain reference, which reads a line and converts a problem at a
// time: output, console, report and outcome.
std::size_t longestLine(std::string_view input) {
  std::size_t longest = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= input.size(); ++at) {
    if (at < input.size() && input[at] != '\r' && input[at] != '\n') continue;
    longest = std::max(longest, at - start);
    start = at + 1;
  }
  return longest;
}

void expectSameAsPlain(const std::string& input, const std::string& options,
                       const std::vector<BatchSettings>& batchings, bool withReport) {
  testing::PlainRun plain = testing::convertPlainly(input, "out.pyf", options, withReport);
  for (const BatchSettings& settings : batchings) {
    MemoryRun run = runInMemory(input, {.outputName = "out.pyf", .runOptions = options, .withReport = withReport,
                                        .batches = settings});
    SCOPED_TRACE(std::to_string(settings.workers) + " workers, batches of " + std::to_string(settings.batchBytes) +
                 (withReport ? ", with the report" : ""));
    ASSERT_EQ(run.status.cause, plain.fault);
    if (!plain.fault.empty()) {
      ASSERT_EQ(run.status.place, FaultPlace::input);
    }
    ASSERT_TRUE(sameBytes(plain.outputFile, run.outputFile));
    ASSERT_TRUE(sameBytes(plain.console, run.console));
    // The report marks where a long free-text line was cut into parts (a
    // span ends there), which the plain reference never does: it is the
    // same bytes only while no line is cut; otherwise it must still show
    // what the output holds.
    if (withReport && longestLine(input) <= partBytesFor(problemFileShape(), settings.batchBytes)) {
      ASSERT_TRUE(sameBytes(plain.report, run.report));
    } else if (withReport) {
      ASSERT_EQ(testing::checkReport(run.outputFile, run.console, run.report), "");
    }
  }
}

const std::vector<BatchSettings> BATCHINGS = {{0, 1 << 15}, {0, 1}, {1, 1}, {3, 1}, {2, 200}, {8, 4096}};

void expectSameForAllSettings(const std::string& input, const std::string& options) {
  expectSameAsPlain(input, options, BATCHINGS, false);
  expectSameAsPlain(input, options, BATCHINGS, true);
}

TEST(Batches, EveryBatchingGivesThePlainConversion) {
  std::mt19937 random(1224);
  static const char* const OPTIONS[] = {"", "TX", "AU"};
  expectSameForAllSettings("", "");  // an empty batch has no storage at all
  std::uniform_int_distribution<std::size_t> batchBytes(1, 3000);
  for (int file = 0; file < 400; ++file) {
    std::string input = testing::randomInput(random);
    // Random sizes cut records, long lines and line ends at every place.
    std::vector<BatchSettings> batchings = {{0, batchBytes(random)}, {1, batchBytes(random)},
                                            {3, batchBytes(random)}};
    expectSameAsPlain(input, OPTIONS[file % 3], batchings, file % 2 == 0);
  }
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
  ASSERT_TRUE(runInMemory(input, {.outputName = "out.pyf"}).status.ok());
  expectSameForAllSettings(input, "");
}

TEST(Batches, ABatchWithMuchOutputWritesItStraightThrough) {
  // 300 pieces on one square report each other: megabytes of console text
  // from one small record, more than a batch holds back for the writer.
  std::string white = "KE1";
  for (int i = 0; i < 300; ++i) white += "DD4";
  std::string input;
  for (int i = 0; i < 3; ++i) input += lines({" 8 8 0", "#2", white, "KE8", "text"});
  MemoryRun whole = runInMemory(input, {.outputName = "out.pyf"});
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
      MemoryRun run = runInMemory(input, {.outputName = "out.pyf", .batches = settings});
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
      LineReader reader(source);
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
    LineReader reader(source);
    MemorySink sink, consoleSink;
    Output out(sink, FILE_LINE_END);
    Output console(consoleSink, CONSOLE_LINE_END);
    RunContext run{&out, &console, 0, "", "OUT.LST", false, true};
    EXPECT_THROW(convertInput(reader, run, {workers, 64}), std::bad_alloc) << workers;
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
  MemoryRun whole = runInMemory(input, {.outputName = "out.pyf"});
  SlowSink sink;
  MemorySink consoleSink;
  Output out(sink, FILE_LINE_END, 64);
  Output console(consoleSink, CONSOLE_LINE_END);
  MemorySource source(input);
  LineReader reader(source);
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
  MemoryRun whole = runInMemory(input, {.outputName = "out.pyf"});
  for (std::size_t chunk : {1, 2, 3, 5, 8, 13, 64, 1000}) {
    TricklingSource source(input, chunk);
    MemorySink sink;
    MemorySink consoleSink;
    Output out(sink, FILE_LINE_END);
    Output console(consoleSink, CONSOLE_LINE_END);
    LineReader reader(source);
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
