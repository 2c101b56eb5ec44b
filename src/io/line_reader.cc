#include "io/line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>


namespace zelmo {

namespace {

constexpr std::size_t INPUT_BUFFER_SIZE = 1 << 16;

}  // namespace

void LineReader::copyTaken() {
  if (copy_ == nullptr) return;
  const char* bytes = buffer_.data();
  copy_->insert(copy_->end(), bytes + copiedUpTo_, bytes + position_);
  copiedUpTo_ = position_;
}

// Makes at least one unread byte available; false at the end or on error.
bool LineReader::fill() {
  if (position_ < end_) return true;
  if (atEnd_ || readFailed_) return false;
  copyTaken();  // before the buffer is overwritten
  long count = source_->read(buffer_.data(), buffer_.size());
  takenBefore_ += end_;
  position_ = 0;
  end_ = 0;
  copiedUpTo_ = 0;
  if (count < 0) {
    readFailed_ = true;
    readFailure_ = source_->errorText();
    return false;
  }
  if (count == 0) {
    atEnd_ = true;
    return false;
  }
  end_ = static_cast<std::size_t>(count);
  return true;
}

namespace {

bool isLineEndByte(char c) { return c == CR || c == LF; }

}  // namespace

// After a line that ended with the buffer's last byte, a CR: takes the LF
// of its CR LF if the next byte is one.
void LineReader::takeOwedLineFeed() {
  if (!skipLineFeed_) return;
  skipLineFeed_ = false;
  if (fill() && buffer_[position_] == LF) ++position_;
}

// After a CR that ended a line: takes the LF of its CR LF when it is in the
// buffer, so that the next line can take the common path.
void LineReader::endLineAtCr() {
  if (position_ < end_) {
    if (buffer_[position_] == LF) ++position_;
  } else {
    skipLineFeed_ = true;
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
    char c = buffer_[position_];
    if (!isLineEndByte(c)) return false;
    ++position_;
    copiedUpTo_ = position_;
    if (c == LF && lastWasCr) {
      lastWasCr = false;
      continue;
    }
    ++lineEnds;
    lastWasCr = (c == CR);
  }
  return !readFailed_ && !moreFollows_;
}

// The end of a line taken after a 0x1A, of which markEndsInput copied no
// byte.
void LineReader::copyLineEnd() {
  if (copy_ != nullptr) copy_->push_back(LF);
}

LineReader::LineReader(ByteSource& from) : source_(&from), buffer_(INPUT_BUFFER_SIZE) {}

InputStart LineReader::start() {
  if (!fill()) return readFailed_ ? InputStart::failed : InputStart::text;
  // A short first read (a pipe) is topped up to the three bytes of a mark.
  while (end_ < 3 && !atEnd_) {
    long count = source_->read(buffer_.data() + end_, buffer_.size() - end_);
    if (count < 0) {
      readFailed_ = true;
      readFailure_ = source_->errorText();
      return InputStart::failed;
    }
    if (count == 0) atEnd_ = true;
    end_ += static_cast<std::size_t>(count);
  }
  std::string_view first(buffer_.data(), end_);
  if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) return InputStart::utf16;
  if (first.starts_with("\xEF\xBB\xBF")) position_ = 3;
  return InputStart::text;
}

bool LineReader::readLinePart(std::string& part, std::size_t maxBytes, bool& complete) {
  part.clear();
  complete = false;
  bool continuing = inLine_;
  inLine_ = false;
  if (!continuing) {
    if (pendingEmptyLines_ > 0) {
      --pendingEmptyLines_;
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
    const char* start = buffer_.data() + position_;
    const char* stop = buffer_.data() + end_;
    const char* at = findLineBreak(start, stop);
    std::size_t length = static_cast<std::size_t>(at - start);
    std::size_t room = maxBytes - part.size();
    if (length > room || (length == room && (at == stop || *at == END_OF_FILE_MARK))) {
      part.append(start, room);
      position_ += room;
      inLine_ = true;
      return true;
    }
    part.append(start, length);
    position_ += length;
    if (at == stop) continue;
    char c = *at;
    ++position_;
    if (c == LF || c == CR) {
      if (c == CR) endLineAtCr();
      complete = true;
      return true;
    }
    long lineEnds = 0;
    bool lastWasCr = false;
    bool dropMark = markEndsInput(lineEnds, lastWasCr);
    if (readFailed_) return false;
    if (dropMark) {
      complete = true;
      return continuing || !part.empty();
    }
    part.push_back(END_OF_FILE_MARK);
    if (lineEnds > 0) {
      pendingEmptyLines_ = lineEnds - 1;
      copyLineEnd();
      complete = true;
      return true;
    }
    if (part.size() == maxBytes) {
      inLine_ = true;
      return true;
    }
  }
  if (readFailed_) return false;
  if (endsInsideLine_) {
    // The piece's last line goes on in the next piece.
    if (!tookByte) return false;
    inLine_ = true;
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
  position_ = copiedUpTo_ = end_;
  pendingEmptyLines_ = 0;
  skipLineFeed_ = false;
  inLine_ = false;
  readFailed_ = true;
  readFailure_ = std::move(cause);
}

void LineReader::startCopy(std::vector<char>& into) {
  into.clear();
  copy_ = &into;
  copiedUpTo_ = position_;
}

void LineReader::endCopy() {
  copyTaken();
  copy_ = nullptr;
}

bool LineReader::moreInput() {
  if (pendingEmptyLines_ > 0) return true;
  takeOwedLineFeed();
  return fill();
}

LineReader LineReader::ofPiece(std::vector<char>& piece, bool moreFollows, bool endsInsideLine) {
  LineReader reader;
  reader.buffer_.swap(piece);
  reader.end_ = reader.buffer_.size();
  reader.atEnd_ = true;
  reader.moreFollows_ = moreFollows;
  reader.endsInsideLine_ = endsInsideLine;
  return reader;
}

void LineReader::givePieceBack(std::vector<char>& piece) {
  piece.swap(buffer_);
  position_ = end_ = 0;
}

}  // namespace zelmo
