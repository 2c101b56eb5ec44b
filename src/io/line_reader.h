// Reads the input one line at a time through a large buffer. A line ends at
// CR LF, at a lone LF or at a lone CR; a last line without a line end is
// still a line. The DOS end-of-file mark 0x1A ends the input when nothing
// but line-end bytes follows it (those make no lines); anywhere else it is
// an ordinary byte.
//
// The reader can copy every byte it takes, line ends included, so that a
// run of whole lines can be handed on as it stood in the input; another
// reader then reads those lines from that piece in place. The line ends
// after a 0x1A, which the reader takes at once to see what follows them,
// are copied as a LF each as their lines are taken: the copy may end
// among them, and the lines read from it are still those of the input.
//
// Its state is its own: everything outside it reads through the member
// operations below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/byte_io.h"
#include "io/line_break.h"

namespace zelmo {

enum class InputStart { text, failed, utf16 };
constexpr std::string_view UTF16_INPUT = "UTF-16 text; save the file as Windows-1250";

class LineReader {
 public:
  LineReader() = default;
  // A reader of `source`, through a buffer of its own.
  explicit LineReader(ByteSource& source);
  // A reader of the lines in `piece`, in place: the vector's storage moves
  // into the reader, and givePieceBack returns it. `moreFollows`: the
  // piece is part of a longer input, so a 0x1A followed by nothing but
  // line ends up to the piece's end is kept; `endsInsideLine`: its last
  // line goes on in the next piece, so readLinePart gives it as a part.
  static LineReader ofPiece(std::vector<char>& piece, bool moreFollows, bool endsInsideLine = false);
  void givePieceBack(std::vector<char>& piece);

  // Reads the input's first block before anything else is done with it. A
  // UTF-8 byte-order mark is dropped; UTF-16 text (its byte-order mark) is
  // not the editor's and cannot be converted.
  InputStart start();

  // A read error ends the lines; failure() is the source's text for it, or
  // the cause given to fail.
  bool failed() const { return readFailed_; }
  const std::string& failure() const { return readFailure_; }
  // Ends the lines as a read error would, with `cause` as the failure: for
  // a fault that a reader of the lines finds in the input. The bytes taken
  // so far stay copied; nothing after them is read.
  void fail(std::string cause);

  // The common case: the whole line, and the LF of its CR LF, lie in the
  // buffer. Gives the line as a view of the buffer.
  bool takeLineInBuffer(std::string_view& line) {
    if (pendingEmptyLines_ != 0 || skipLineFeed_) return false;
    std::size_t start = position_;
    if (start >= end_) return false;
    const char* bytes = buffer_.data();
    std::size_t at = static_cast<std::size_t>(findLineBreak(bytes + start, bytes + end_) - bytes);
    if (end_ - at < 2 || bytes[at] == END_OF_FILE_MARK) return false;
    line = std::string_view(bytes + start, at - start);
    if (bytes[at] == CR && bytes[at + 1] == LF) ++at;
    position_ = at + 1;
    return true;
  }
  // Reads at most `maxBytes` of the next line into `part`: `complete` tells
  // whether the line ended there; if not, the next call goes on with the
  // same line and returns true, with an empty part when nothing is left of
  // it. A part never ends just before an end-of-file mark, whose fate the
  // bytes after it decide. Returns false at the end of the input or on a
  // read error (then failed() is set).
  bool readLinePart(std::string& part, std::size_t maxBytes, bool& complete);
  // Whether the last readLinePart stopped inside a line.
  bool insideLine() const { return inLine_; }
  // Takes the LF of a CR LF whose CR ended the last line read, so that the
  // next line starts at the next byte; then tells whether any input is
  // left. False also on a read error.
  bool moreInput();
  // The bytes taken from the input so far; a measure of how far it has
  // been read, for cutting it into runs of about a size.
  // The empty lines after a 0x1A, whose line ends are taken at once, count
  // a byte each as they are taken as lines.
  std::size_t bytesTaken() const { return takenBefore_ + position_ - static_cast<std::size_t>(pendingEmptyLines_); }

  // Copying the bytes taken: startCopy empties `into` and copies every
  // byte taken from then on into it; endCopy adds the last ones and stops.
  void startCopy(std::vector<char>& into);
  void endCopy();

 private:
  void copyTaken();
  bool fill();
  void takeOwedLineFeed();
  void endLineAtCr();
  bool markEndsInput(long& lineEnds, bool& lastWasCr);
  void copyLineEnd();

  ByteSource* source_ = nullptr;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  std::size_t takenBefore_ = 0;  // the bytes of the buffers before this one
  bool atEnd_ = false;         // the source has reported the end of its data
  bool readFailed_ = false;    // the source has reported a read error
  std::string readFailure_;
  bool skipLineFeed_ = false;  // the last line ended with CR: a LF right after belongs to it
  long pendingEmptyLines_ = 0; // empty lines already counted by the look-ahead after 0x1A
  // The bytes are a piece of a longer input: a 0x1A followed by nothing but
  // line ends up to the piece's end is kept, as more input follows.
  bool moreFollows_ = false;
  bool endsInsideLine_ = false;  // a piece whose last line goes on in the next
  bool inLine_ = false;  // a line read in parts has more to come
  std::vector<char>* copy_ = nullptr;  // when set, every byte taken is added here
  std::size_t copiedUpTo_ = 0;         // the buffer's bytes before this are in `copy`
};

// Reads the next line, without its line end, into `line`. Returns false at
// the end of the input or on a read error (then the reader has failed).
bool readLine(LineReader& reader, std::string& line);
// The part of takeLine (line_scan.h) for a line that does not lie whole in
// the buffer: only its first `keepAtMost` bytes are kept.
bool takeLineSlowly(LineReader& reader, std::string& spare, std::size_t keepAtMost,
                    std::string_view& line);

}  // namespace zelmo
