#include "io/output.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmo {
namespace {

TEST(Output, BuffersAndEndsLinesAsAsked) {
  MemorySink sink;
  Output out(sink, FILE_LINE_END);
  out.writeText("Bemerkung ");
  out.writeLine("x");
  EXPECT_EQ(sink.data, "");
  EXPECT_TRUE(out.finish());
  EXPECT_EQ(sink.data, "Bemerkung x\r\n");
}

TEST(Output, TextLargerThanTheBufferArrivesWhole) {
  MemorySink sink;
  Output out(sink, CONSOLE_LINE_END);
  std::string big(300000, 'q');
  out.writeText("a");
  out.writeLine(big);
  ASSERT_TRUE(out.finish());
  EXPECT_EQ(sink.data, "a" + big + "\n");
}

// Records the size of every write.
class SizeSink : public ByteSink {
 public:
  std::vector<std::size_t> sizes;
  std::string data;
  bool write(const char* bytes, std::size_t size) override {
    sizes.push_back(size);
    data.append(bytes, size);
    return true;
  }
  bool finish() override { return true; }
  std::string errorText() const override { return {}; }
};

TEST(Output, EveryWriteButTheLastFillsTheBuffer) {
  // Texts of all sizes, some far longer than the buffer: the file gets
  // writes of the buffer's size only, so it is written in whole pages.
  SizeSink sink;
  Output out(sink, FILE_LINE_END, 4096);
  std::string expected;
  for (std::size_t length : {10, 4000, 96, 1, 9000, 0, 8192, 5000, 3}) {
    std::string text(length, static_cast<char>('a' + length % 26));
    out.writeLine(text);
    expected += text + "\r\n";
  }
  ASSERT_TRUE(out.finish());
  EXPECT_EQ(sink.data, expected);
  ASSERT_GT(sink.sizes.size(), 3u);
  std::size_t written = 0;
  for (std::size_t i = 0; i + 1 < sink.sizes.size(); ++i) {
    EXPECT_EQ(sink.sizes[i] % 4096, 0u) << i;
    written += sink.sizes[i];
  }
  EXPECT_EQ(sink.sizes.back(), expected.size() - written);
}

// The short copy, by words that overlap, agrees with the library's for
// every length up to past its own limit, and touches no byte around it.
TEST(Output, ShortCopyCopiesExactlyTheBytes) {
  std::string source;
  for (int i = 0; i < 80; ++i) source += static_cast<char>('A' + i);
  for (std::size_t count = 0; count <= 70; ++count) {
    for (std::size_t from = 0; from < 4; ++from) {
      std::string target(80, '.');
      copyShort(target.data() + 3, source.data() + from, count);
      std::string expected(80, '.');
      expected.replace(3, count, source.substr(from, count));
      EXPECT_EQ(target, expected) << count << " from " << from;
    }
  }
}

TEST(Output, KeepsTheFirstFailure) {
  zelmo::testing::FaultySink sink;
  sink.failAtWrite = 1;
  Output out(sink, FILE_LINE_END);
  out.writeLine("x");
  EXPECT_FALSE(out.finish());
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.failure(), "No space left on device");
}

TEST(Output, AFailingFinishIsAFailure) {
  zelmo::testing::FaultySink sink;
  sink.failFinish = true;
  Output out(sink, FILE_LINE_END);
  out.writeLine("x");
  EXPECT_FALSE(out.finish());
}

}  // namespace
}  // namespace zelmo
