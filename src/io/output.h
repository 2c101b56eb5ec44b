// A buffered text output: the output file (lines end in CR LF) or the
// console (lines end in "\n"). The first failure of
// the sink is kept; later writes are dropped, and the run checks `failed`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/byte_io.h"

namespace zelmo {

constexpr std::string_view FILE_LINE_END = "\r\n";
constexpr std::string_view CONSOLE_LINE_END = "\n";
// The output file is written in large whole-page writes; the console gets
// little text and a small buffer.
constexpr std::size_t FILE_BUFFER_SIZE = 1 << 17;
constexpr std::size_t CONSOLE_BUFFER_SIZE = 1 << 13;

struct Output {
  ByteSink* sink = nullptr;
  std::string_view lineEnd = FILE_LINE_END;
  std::vector<char> buffer;
  std::size_t used = 0;
  bool failed = false;
  std::string failure;  // the sink's own text for the first failure
};

Output makeOutput(ByteSink& sink, std::string_view lineEnd,
                  std::size_t bufferSize = FILE_BUFFER_SIZE);

// Appends text with no line end.
void writeText(Output& out, std::string_view text);
// Appends text and the line end.
void writeLine(Output& out, std::string_view text);
// Appends first, then second, then the line end.
void writeLine(Output& out, std::string_view first, std::string_view second);
// Hands everything buffered to the sink.
bool flushOutput(Output& out);
// Flushes and finishes the sink (close for a file); false on any failure.
bool finishOutput(Output& out);

}  // namespace zelmo
