// Reads the input one line at a time through a large buffer. A line ends at
// CR LF, at a lone LF or at a lone CR; a last line without a line end is
// still a line. The DOS end-of-file mark 0x1A is dropped when nothing but
// line-end bytes follows it; anywhere else it is an ordinary byte.
#pragma once

#include <string>
#include <vector>

#include "driver/byte_io.h"

namespace zelmo {

struct LineReader {
  ByteSource* source = nullptr;
  std::vector<char> buffer;
  std::size_t position = 0;
  std::size_t end = 0;
  bool atEnd = false;         // the source has reported the end of its data
  bool failed = false;        // the source has reported a read error
  std::string failure;
  bool skipLineFeed = false;  // the last line ended with CR: a LF right after belongs to it
  long pendingEmptyLines = 0; // empty lines already counted by the look-ahead after 0x1A
};

LineReader makeLineReader(ByteSource& source);

// Reads the next line, without its line end, into `line`. Returns false at
// the end of the input or on a read error (then `failed` is set).
bool readLine(LineReader& reader, std::string& line);

}  // namespace zelmo
