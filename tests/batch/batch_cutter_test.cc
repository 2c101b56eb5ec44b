// The batch cutter on a problem file's shape: records whole, each batch
// reading alone as in the whole input, long lines held in parts only.
#include "batch/batch_cutter.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/conversion.h"
#include "test_support.h"

namespace zelmo {
namespace {

using testing::lines;

std::vector<std::string> batchLines(BatchLines& batch) {
  std::vector<std::string> result;
  LineReader reader = LineReader::ofPiece(batch.bytes, !batch.last, batch.endsInsideLine);
  std::string line;
  while (readLine(reader, line)) result.push_back(line);
  reader.givePieceBack(batch.bytes);
  return result;
}

TEST(BatchCutter, ABatchNeverCutsARecord) {
  // The info line looks like a size line; it still belongs to the record.
  // An empty line gives no output: what follows it still needs the opening.
  std::string input = lines({"", "free", " 8 8 0", " 8 8 0", "KE1", "KE8", " 8 8 0", "#2"});
  MemorySource source(input);
  LineReader reader(source);
  LinesBefore soFar;
  BatchLines batch;
  struct Expected { std::vector<std::string> lines; long problemsBefore; bool outputBefore; bool last; };
  const Expected expected[] = {
      {{""}, 0, false, false},
      {{"free"}, 0, false, false},
      {{" 8 8 0", " 8 8 0", "KE1", "KE8"}, 0, true, false},
      {{" 8 8 0", "#2"}, 1, true, true},  // the input ends inside this record
  };
  for (const Expected& next : expected) {
    fillBatch(reader, problemFileShape(), 1, soFar, batch);
    EXPECT_EQ(batchLines(batch), next.lines);
    EXPECT_EQ(batch.before.records, next.problemsBefore);
    EXPECT_EQ(batch.before.anyOutput, next.outputBefore);
    EXPECT_EQ(batch.last, next.last);
  }
  EXPECT_EQ(soFar.records, 2);
}

TEST(BatchCutter, EachBatchReadsAloneAsInTheWholeInput) {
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
    LineReader whole(source);
    std::string line;
    while (readLine(whole, line)) expected.push_back(line);
  }
  ASSERT_EQ(expected.back(), "end");
  for (std::size_t batchBytes : {1, 1000, 65535, 65536, 70000}) {
    MemorySource source(input);
    LineReader reader(source);
    LinesBefore soFar;
    BatchLines batch;
    std::vector<std::string> read;
    do {
      fillBatch(reader, problemFileShape(), batchBytes, soFar, batch);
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

TEST(BatchCutter, ALongFreeTextLineIsHeldInPartsOnly) {
  // So are the 50,000 empty lines after a kept mark, which the reader takes
  // from the input at once.
  std::vector<std::string> all = {"short", std::string(1 << 20, 'a') + "\x1A" + std::string(1000, 'b'), " 8 8 0",
                                  "#2", "KE1", "KE8", "mark\x1A"};
  all.resize(all.size() + 50000);
  all.push_back(std::string(100000, 'c'));
  std::string input = lines(all);
  MemorySource source(input);
  LineReader reader(source);
  LinesBefore soFar;
  BatchLines batch;
  std::size_t largest = 0, batches = 0;
  do {
    fillBatch(reader, problemFileShape(), 4096, soFar, batch);
    largest = std::max(largest, batch.bytes.size());
    ++batches;
  } while (!batch.last);
  EXPECT_LE(largest, 2 * 4096u);
  EXPECT_GT(batches, 250u);
  EXPECT_EQ(soFar.lines, 50008);
  EXPECT_EQ(soFar.records, 1);
}

}  // namespace
}  // namespace zelmo
