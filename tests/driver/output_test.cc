#include "driver/output.h"

#include <gtest/gtest.h>

namespace zelmo {
namespace {

TEST(Output, BuffersAndEndsLinesAsAsked) {
  MemorySink sink;
  Output out = makeOutput(sink, FILE_LINE_END);
  writeText(out, "Bemerkung ");
  writeLine(out, "x");
  EXPECT_EQ(sink.data, "");
  EXPECT_TRUE(finishOutput(out));
  EXPECT_EQ(sink.data, "Bemerkung x\r\n");
}

TEST(Output, TextLargerThanTheBufferArrivesWhole) {
  MemorySink sink;
  Output out = makeOutput(sink, CONSOLE_LINE_END);
  std::string big(300000, 'q');
  writeText(out, "a");
  writeLine(out, big);
  ASSERT_TRUE(finishOutput(out));
  EXPECT_EQ(sink.data, "a" + big + "\n");
}

TEST(Output, KeepsTheFirstFailure) {
  MemorySink sink;
  sink.failAtWrite = 1;
  Output out = makeOutput(sink, FILE_LINE_END);
  writeLine(out, "x");
  EXPECT_FALSE(finishOutput(out));
  EXPECT_TRUE(out.failed);
  EXPECT_EQ(out.failure, "No space left on device");
}

TEST(Output, AFailingFinishIsAFailure) {
  MemorySink sink;
  sink.failFinish = true;
  Output out = makeOutput(sink, FILE_LINE_END);
  writeLine(out, "x");
  EXPECT_FALSE(finishOutput(out));
}

}  // namespace
}  // namespace zelmo
