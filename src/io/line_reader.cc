#include "io/line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>


namespace zelmo {

namespace {

constexpr std::size_t INPUT_BUFFER_SIZE = 1 << 16;

}  // namespace

// The steps of reading, on the reader's own state.
struct LineReaderSteps {
static void copyTaken(LineReader& reader) {
  if (reader.copy == nullptr) return;
  const char* bytes = reader.buffer.data();
  reader.copy->insert(reader.copy->end(), bytes + reader.copiedUpTo, bytes + reader.position);
  reader.copiedUpTo = reader.position;
}

// Makes at least one unread byte available; false at the end or on error.
static bool fill(LineReader& reader) {
  if (reader.position < reader.end) return true;
  if (reader.atEnd || reader.readFailed) return false;
  copyTaken(reader);  // before the buffer is overwritten
  long count = reader.source->read(reader.buffer.data(), reader.buffer.size());
  reader.position = 0;
  reader.end = 0;
  reader.copiedUpTo = 0;
  if (count < 0) {
    reader.readFailed = true;
    reader.readFailure = reader.source->errorText();
    return false;
  }
  if (count == 0) {
    reader.atEnd = true;
    return false;
  }
  reader.end = static_cast<std::size_t>(count);
  return true;
}

static bool isLineEndByte(char c) { return c == CR || c == LF; }

// After a line that ended with the buffer's last byte, a CR: takes the LF
// of its CR LF if the next byte is one.
static void takeOwedLineFeed(LineReader& reader) {
  if (!reader.skipLineFeed) return;
  reader.skipLineFeed = false;
  if (fill(reader) && reader.buffer[reader.position] == LF) ++reader.position;
}

// After a CR that ended a line: takes the LF of its CR LF when it is in the
// buffer, so that the next line can take the common path.
static void endLineAtCr(LineReader& reader) {
  if (reader.position < reader.end) {
    if (reader.buffer[reader.position] == LF) ++reader.position;
  } else {
    reader.skipLineFeed = true;
  }
}

// Called just after a 0x1A has been taken from the buffer. Consumes the
// line-end bytes that follow it and counts the line ends they make; then
// tells whether the input ends there (the mark is to be dropped). The
// bytes consumed are not copied: the line ends they make are, as a LF
// each, once they are taken as lines (copyLineEnd), so that a copy never
// holds more of them than the lines taken.
static bool markEndsInput(LineReader& reader, long& lineEnds, bool& lastWasCr) {
  lineEnds = 0;
  lastWasCr = false;
  copyTaken(reader);
  while (fill(reader)) {
    char c = reader.buffer[reader.position];
    if (!isLineEndByte(c)) return false;
    ++reader.position;
    reader.copiedUpTo = reader.position;
    if (c == LF && lastWasCr) {
      lastWasCr = false;
      continue;
    }
    ++lineEnds;
    lastWasCr = (c == CR);
  }
  return !reader.readFailed && !reader.moreFollows;
}

// The end of a line taken after a 0x1A, of which markEndsInput copied no
// byte.
static void copyLineEnd(LineReader& reader) {
  if (reader.copy != nullptr) reader.copy->push_back(LF);
}

};

namespace {
using Steps = LineReaderSteps;
}  // namespace

LineReader makeLineReader(ByteSource& source) {
  LineReader reader;
  reader.source = &source;
  reader.buffer.resize(INPUT_BUFFER_SIZE);
  return reader;
}

InputStart startReading(LineReader& reader) {
  if (!Steps::fill(reader)) return reader.readFailed ? InputStart::failed : InputStart::text;
  // A short first read (a pipe) is topped up to the three bytes of a mark.
  while (reader.end < 3 && !reader.atEnd) {
    long count = reader.source->read(reader.buffer.data() + reader.end, reader.buffer.size() - reader.end);
    if (count < 0) {
      reader.readFailed = true;
      reader.readFailure = reader.source->errorText();
      return InputStart::failed;
    }
    if (count == 0) reader.atEnd = true;
    reader.end += static_cast<std::size_t>(count);
  }
  std::string_view first(reader.buffer.data(), reader.end);
  if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) return InputStart::utf16;
  if (first.starts_with("\xEF\xBB\xBF")) reader.position = 3;
  return InputStart::text;
}

bool readLinePart(LineReader& reader, std::string& part, std::size_t maxBytes, bool& complete) {
  part.clear();
  complete = false;
  bool continuing = reader.inLine;
  reader.inLine = false;
  if (!continuing) {
    if (reader.pendingEmptyLines > 0) {
      --reader.pendingEmptyLines;
      Steps::copyLineEnd(reader);
      complete = true;
      return true;
    }
    Steps::takeOwedLineFeed(reader);
  }
  bool sawByte = continuing;
  while (Steps::fill(reader)) {
    sawByte = true;
    const char* start = reader.buffer.data() + reader.position;
    const char* stop = reader.buffer.data() + reader.end;
    const char* at = findLineBreak(start, stop);
    std::size_t length = static_cast<std::size_t>(at - start);
    std::size_t room = maxBytes - part.size();
    if (length > room || (length == room && (at == stop || *at == END_OF_FILE_MARK))) {
      part.append(start, room);
      reader.position += room;
      reader.inLine = true;
      return true;
    }
    part.append(start, length);
    reader.position += length;
    if (at == stop) continue;
    char c = *at;
    ++reader.position;
    if (c == LF || c == CR) {
      if (c == CR) Steps::endLineAtCr(reader);
      complete = true;
      return true;
    }
    long lineEnds = 0;
    bool lastWasCr = false;
    bool dropMark = Steps::markEndsInput(reader, lineEnds, lastWasCr);
    if (reader.readFailed) return false;
    if (dropMark) {
      complete = true;
      return continuing || !part.empty();
    }
    part.push_back(END_OF_FILE_MARK);
    if (lineEnds > 0) {
      reader.pendingEmptyLines = lineEnds - 1;
      Steps::copyLineEnd(reader);
      complete = true;
      return true;
    }
    if (part.size() == maxBytes) {
      reader.inLine = true;
      return true;
    }
  }
  if (reader.readFailed) return false;
  complete = true;
  return continuing || (sawByte && !part.empty());
}

namespace {

// The general case: a line that crosses the end of the buffer, the end of
// the input, empty lines still owed after a 0x1A, or the mark itself. Only
// the first `keepAtMost` bytes are kept; the rest of the line is passed over.
bool readLineSlowly(LineReader& reader, std::string& line, std::size_t keepAtMost) {
  bool complete = false;
  if (!readLinePart(reader, line, keepAtMost, complete)) return false;
  std::string passedOver;
  while (!complete)
    if (!readLinePart(reader, passedOver, INPUT_BUFFER_SIZE, complete)) return !reader.failed();
  return true;
}

}  // namespace

bool readLine(LineReader& reader, std::string& line) {
  std::string_view inBuffer;
  if (takeLineInBuffer(reader, inBuffer)) {
    line.assign(inBuffer);
    return true;
  }
  return readLineSlowly(reader, line, std::string::npos);
}

bool takeLineSlowly(LineReader& reader, std::string& spare, std::size_t keepAtMost,
                    std::string_view& line) {
  if (!readLineSlowly(reader, spare, keepAtMost)) return false;
  line = spare;
  return true;
}

void failReading(LineReader& reader, std::string cause) {
  Steps::copyTaken(reader);
  reader.position = reader.copiedUpTo = reader.end;
  reader.pendingEmptyLines = 0;
  reader.skipLineFeed = false;
  reader.inLine = false;
  reader.readFailed = true;
  reader.readFailure = std::move(cause);
}

void startCopy(LineReader& reader, std::vector<char>& into) {
  into.clear();
  reader.copy = &into;
  reader.copiedUpTo = reader.position;
}

void endCopy(LineReader& reader) {
  Steps::copyTaken(reader);
  reader.copy = nullptr;
}

bool moreInput(LineReader& reader) {
  if (reader.pendingEmptyLines > 0) return true;
  Steps::takeOwedLineFeed(reader);
  return Steps::fill(reader);
}

LineReader makePieceReader(std::vector<char>& piece, bool moreFollows) {
  LineReader reader;
  reader.buffer.swap(piece);
  reader.end = reader.buffer.size();
  reader.atEnd = true;
  reader.moreFollows = moreFollows;
  return reader;
}

void givePieceBack(LineReader& reader, std::vector<char>& piece) {
  piece.swap(reader.buffer);
  reader.position = reader.end = 0;
}

}  // namespace zelmo
