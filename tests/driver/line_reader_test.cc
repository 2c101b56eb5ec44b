#include "driver/line_reader.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmo {
namespace {

// Reads all lines, joined with "|" so that empty lines show.
std::string readAll(std::string_view input, std::size_t chunk = 0) {
  struct ChunkSource : ByteSource {
    std::string_view data;
    std::size_t chunk;
    long read(char* buffer, std::size_t capacity) override {
      std::size_t count = std::min({capacity, chunk, data.size()});
      std::copy(data.begin(), data.begin() + static_cast<long>(count), buffer);
      data.remove_prefix(count);
      return static_cast<long>(count);
    }
    std::string errorText() const override { return {}; }
  } source;
  source.data = input;
  source.chunk = chunk == 0 ? input.size() + 1 : chunk;
  LineReader reader = makeLineReader(source);
  std::string all, line;
  while (readLine(reader, line)) all += testing::escaped(line) + "|";
  return all;
}

TEST(LineReader, AcceptsEveryLineEndStyleAndAnUnendedLastLine) {
  struct Row { const char* input; const char* lines; };
  const Row rows[] = {
      {"", ""},
      {"a\r\nb\r\n", "a|b|"},
      {"a\nb\n", "a|b|"},
      {"a\rb\r", "a|b|"},
      {"a\r\n\r\nb", "a||b|"},
      {"a\n\r\nb\r\r", "a||b||"},
      {"a\n\rb", "a||b|"},
      {"last", "last|"},
      {"\r\n", "|"},
      // the end-of-file mark, dropped only when line ends alone follow it
      {"a\r\n\x1A", "a|"},
      {"a\x1A", "a|"},
      {"a\x1A\r\n\r\n", "a|"},  // the line ends after a dropped mark are no lines
      {"\x1A", ""},
      {"a\x1A" "b\r\n", "a\\x1Ab|"},
      {"a\x1A\r\nb", "a\\x1A|b|"},
      {"a\x1A\x1A", "a\\x1A|"},
      {"a\r\n\x1A\r\n\r\nb", "a|\\x1A||b|"},
      {"a\r\n\x1A\r\n\r\n", "a|"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(readAll(row.input), row.lines) << testing::escaped(row.input);
    EXPECT_EQ(readAll(row.input, 1), row.lines) << "byte by byte: " << testing::escaped(row.input);
  }
}

TEST(LineReader, ReportsAReadError) {
  struct FailingSource : ByteSource {
    long read(char*, std::size_t) override { return -1; }
    std::string errorText() const override { return "Input/output error"; }
  } source;
  LineReader reader = makeLineReader(source);
  std::string line;
  EXPECT_FALSE(readLine(reader, line));
  EXPECT_TRUE(reader.failed);
  EXPECT_EQ(reader.failure, "Input/output error");
}

}  // namespace
}  // namespace zelmo
