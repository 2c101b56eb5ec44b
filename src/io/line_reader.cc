#include "io/line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>


namespace zelmo {

namespace {

constexpr std::size_t INPUT_BUFFER_SIZE = 1 << 16;

}  // namespace

void LineReader::copyTaken() {
  if (copy == nullptr) return;
  const char* bytes = buffer.data();
  copy->insert(copy->end(), bytes + copiedUpTo, bytes + position);
  copiedUpTo = position;
}

// Makes at least one unread byte available; false at the end or on error.
bool LineReader::fill() {
  if (position < end) return true;
  if (atEnd || readFailed) return false;
  copyTaken();  // before the buffer is overwritten
  long count = source->read(buffer.data(), buffer.size());
  takenBefore += end;
  position = 0;
  end = 0;
  copiedUpTo = 0;
  if (count < 0) {
    readFailed = true;
    readFailure = source->errorText();
    return false;
  }
  if (count == 0) {
    atEnd = true;
    return false;
  }
  end = static_cast<std::size_t>(count);
  return true;
}

namespace {

bool isLineEndByte(char c) { return c == CR || c == LF; }

}  // namespace

// After a line that ended with the buffer's last byte, a CR: takes the LF
// of its CR LF if the next byte is one.
void LineReader::takeOwedLineFeed() {
  if (!skipLineFeed) return;
  skipLineFeed = false;
  if (fill() && buffer[position] == LF) ++position;
}

// After a CR that ended a line: takes the LF of its CR LF when it is in the
// buffer, so that the next line can take the common path.
void LineReader::endLineAtCr() {
  if (position < end) {
    if (buffer[position] == LF) ++position;
  } else {
    skipLineFeed = true;
  }
}

// Called just after a 0x1A has been taken from the buffer. Consumes the
// line-end bytes that follow it and counts the line ends they make; then
// tells whether the input ends there (the mark is to be dropped). The
// bytes consumed are not copied: the line ends they make are, as a LF
// each, once they are taken as lines (copyLineEnd), so that a copy never
// holds more of them than the lines taken.
bool LineReader::markEndsInput(long& lineEnds, bool& lastWasCr) {
  lineEnds = 0;
  lastWasCr = false;
  copyTaken();
  while (fill()) {
    char c = buffer[position];
    if (!isLineEndByte(c)) return false;
    ++position;
    copiedUpTo = position;
    if (c == LF && lastWasCr) {
      lastWasCr = false;
      continue;
    }
    ++lineEnds;
    lastWasCr = (c == CR);
  }
  return !readFailed && !moreFollows;
}

// The end of a line taken after a 0x1A, of which markEndsInput copied no
// byte.
void LineReader::copyLineEnd() {
  if (copy != nullptr) copy->push_back(LF);
}

LineReader::LineReader(ByteSource& from) : source(&from), buffer(INPUT_BUFFER_SIZE) {}

InputStart LineReader::start() {
  if (!fill()) return readFailed ? InputStart::failed : InputStart::text;
  // A short first read (a pipe) is topped up to the three bytes of a mark.
  while (end < 3 && !atEnd) {
    long count = source->read(buffer.data() + end, buffer.size() - end);
    if (count < 0) {
      readFailed = true;
      readFailure = source->errorText();
      return InputStart::failed;
    }
    if (count == 0) atEnd = true;
    end += static_cast<std::size_t>(count);
  }
  std::string_view first(buffer.data(), end);
  if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) return InputStart::utf16;
  if (first.starts_with("\xEF\xBB\xBF")) position = 3;
  return InputStart::text;
}

bool LineReader::readLinePart(std::string& part, std::size_t maxBytes, bool& complete) {
  part.clear();
  complete = false;
  bool continuing = inLine;
  inLine = false;
  if (!continuing) {
    if (pendingEmptyLines > 0) {
      --pendingEmptyLines;
      copyLineEnd();
      complete = true;
      return true;
    }
    takeOwedLineFeed();
  }
  bool sawByte = continuing;
  bool tookByte = false;
  while (fill()) {
    sawByte = tookByte = true;
    const char* start = buffer.data() + position;
    const char* stop = buffer.data() + end;
    const char* at = findLineBreak(start, stop);
    std::size_t length = static_cast<std::size_t>(at - start);
    std::size_t room = maxBytes - part.size();
    if (length > room || (length == room && (at == stop || *at == END_OF_FILE_MARK))) {
      part.append(start, room);
      position += room;
      inLine = true;
      return true;
    }
    part.append(start, length);
    position += length;
    if (at == stop) continue;
    char c = *at;
    ++position;
    if (c == LF || c == CR) {
      if (c == CR) endLineAtCr();
      complete = true;
      return true;
    }
    long lineEnds = 0;
    bool lastWasCr = false;
    bool dropMark = markEndsInput(lineEnds, lastWasCr);
    if (readFailed) return false;
    if (dropMark) {
      complete = true;
      return continuing || !part.empty();
    }
    part.push_back(END_OF_FILE_MARK);
    if (lineEnds > 0) {
      pendingEmptyLines = lineEnds - 1;
      copyLineEnd();
      complete = true;
      return true;
    }
    if (part.size() == maxBytes) {
      inLine = true;
      return true;
    }
  }
  if (readFailed) return false;
  if (endsInsideLine) {
    // The piece's last line goes on in the next piece.
    if (!tookByte) return false;
    inLine = true;
    return true;
  }
  complete = true;
  return continuing || (sawByte && !part.empty());
}

namespace {

// The general case: a line that crosses the end of the buffer, the end of
// the input, empty lines still owed after a 0x1A, or the mark itself. Only
// the first `keepAtMost` bytes are kept; the rest of the line is passed over.
bool readLineSlowly(LineReader& reader, std::string& line, std::size_t keepAtMost) {
  bool complete = false;
  if (!reader.readLinePart(line, keepAtMost, complete)) return false;
  std::string passedOver;
  while (!complete)
    if (!reader.readLinePart(passedOver, INPUT_BUFFER_SIZE, complete)) return !reader.failed();
  return true;
}

}  // namespace

bool readLine(LineReader& reader, std::string& line) {
  std::string_view inBuffer;
  if (reader.takeLineInBuffer(inBuffer)) {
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

void LineReader::fail(std::string cause) {
  copyTaken();
  position = copiedUpTo = end;
  pendingEmptyLines = 0;
  skipLineFeed = false;
  inLine = false;
  readFailed = true;
  readFailure = std::move(cause);
}

void LineReader::startCopy(std::vector<char>& into) {
  into.clear();
  copy = &into;
  copiedUpTo = position;
}

void LineReader::endCopy() {
  copyTaken();
  copy = nullptr;
}

bool LineReader::moreInput() {
  if (pendingEmptyLines > 0) return true;
  takeOwedLineFeed();
  return fill();
}

LineReader LineReader::ofPiece(std::vector<char>& piece, bool moreFollows, bool endsInsideLine) {
  LineReader reader;
  reader.buffer.swap(piece);
  reader.end = reader.buffer.size();
  reader.atEnd = true;
  reader.moreFollows = moreFollows;
  reader.endsInsideLine = endsInsideLine;
  return reader;
}

void LineReader::givePieceBack(std::vector<char>& piece) {
  piece.swap(buffer);
  position = end = 0;
}

}  // namespace zelmo
