// Reads the input one line at a time through a large buffer. A line ends at
// CR LF, at a lone LF or at a lone CR; a last line without a line end is
// still a line. The DOS end-of-file mark 0x1A is dropped when nothing but
// line-end bytes follows it; anywhere else it is an ordinary byte.
//
// A reader can also give back lines that another reader has already split
// (a batch): then it reads no bytes and applies none of the rules again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/byte_io.h"

namespace zelmo {

// Lines already split: their bytes, and where each line starts and ends in
// them. Lines that lay whole in the reader's buffer are copied in runs, line
// ends included, so a line's bytes need not follow the previous line's.
struct LineSpan {
  std::size_t start = 0;
  std::size_t end = 0;
};

struct LineBatch {
  std::string bytes;
  std::vector<LineSpan> spans;
  const char* runStart = nullptr;  // the reader's bytes not yet copied, from here
};

void clearLines(LineBatch& batch);

struct LineReader {
  ByteSource* source = nullptr;
  const LineBatch* batch = nullptr;  // when set, the lines come from here
  std::size_t batchLine = 0;         // the next line of the batch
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
// A reader of the lines of `batch`, from its first.
LineReader makeBatchReader(const LineBatch& batch);

// Reads the next line, without its line end, into `line`. Returns false at
// the end of the input or on a read error (then `failed` is set).
bool readLine(LineReader& reader, std::string& line);
// Reads the next line as readLine does and adds it to `batch`; `line` shows
// it until the next read. `spare` is room for a line that has to be put
// together. finishBatch must follow the last of these calls for a batch.
bool readLineInto(LineReader& reader, LineBatch& batch, std::string& spare,
                  std::string_view& line);
// Copies the lines still held in the reader's buffer into the batch.
void finishBatch(const LineReader& reader, LineBatch& batch);

}  // namespace zelmo
