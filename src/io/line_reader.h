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
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/byte_io.h"
#include "io/line_break.h"

namespace zelmo {

class LineReader;
enum class InputStart { text, failed, utf16 };
struct LineReaderSteps;

// The reader's state is its own: the loop and the batch cutter use the
// operations below.
class LineReader {
 public:
  // A read error ends the lines; failure() is the source's text for it, or
  // the cause given to failReading.
  bool failed() const { return readFailed; }
  const std::string& failure() const { return readFailure; }

 private:
  ByteSource* source = nullptr;
  std::vector<char> buffer;
  std::size_t position = 0;
  std::size_t end = 0;
  bool atEnd = false;         // the source has reported the end of its data
  bool readFailed = false;    // the source has reported a read error
  std::string readFailure;
  bool skipLineFeed = false;  // the last line ended with CR: a LF right after belongs to it
  long pendingEmptyLines = 0; // empty lines already counted by the look-ahead after 0x1A
  // The bytes are a piece of a longer input: a 0x1A followed by nothing but
  // line ends up to the piece's end is kept, as more input follows.
  bool moreFollows = false;
  bool inLine = false;  // a line read in parts has more to come
  std::vector<char>* copy = nullptr;  // when set, every byte taken is added here
  std::size_t copiedUpTo = 0;         // the buffer's bytes before this are in `copy`

  friend struct LineReaderSteps;  // the reading steps of line_reader.cc
  friend LineReader makeLineReader(ByteSource& source);
  friend InputStart startReading(LineReader& reader);
  friend bool readLinePart(LineReader& reader, std::string& part, std::size_t maxBytes, bool& complete);
  friend void startCopy(LineReader& reader, std::vector<char>& into);
  friend void endCopy(LineReader& reader);
  friend bool moreInput(LineReader& reader);
  friend LineReader makePieceReader(std::vector<char>& piece, bool moreFollows);
  friend void givePieceBack(LineReader& reader, std::vector<char>& piece);
  friend bool insideLine(const LineReader& reader);
  friend std::size_t bytesCopied(const LineReader& reader);
  friend bool takeLineInBuffer(LineReader& reader, std::string_view& line);
  friend void failReading(LineReader& reader, std::string cause);
};

LineReader makeLineReader(ByteSource& source);

// Reads the input's first block before anything else is done with it. A
// UTF-8 byte-order mark is dropped; UTF-16 text (its byte-order mark) is
// not the editor's and cannot be converted.
InputStart startReading(LineReader& reader);
constexpr std::string_view UTF16_INPUT = "UTF-16 text; save the file as Windows-1250";

// Reads the next line, without its line end, into `line`. Returns false at
// the end of the input or on a read error (then `failed` is set).
bool readLine(LineReader& reader, std::string& line);
// Reads at most `maxBytes` of the next line into `part`: `complete` tells
// whether the line ended there; if not, the next call goes on with the same
// line and returns true, with an empty part when nothing is left of it. A
// part never ends just before an end-of-file mark, whose fate the bytes
// after it decide. Returns false like readLine.
bool readLinePart(LineReader& reader, std::string& part, std::size_t maxBytes, bool& complete);
// The part of takeLine (line_scan.h) for a line that does not lie whole in
// the buffer.
bool takeLineSlowly(LineReader& reader, std::string& spare, std::size_t keepAtMost,
                    std::string_view& line);

// Ends the lines as a read error would, with `cause` as the failure: for a
// fault that a reader of the lines finds in the input. The bytes taken so
// far stay copied; nothing after them is read.
void failReading(LineReader& reader, std::string cause);

// Copying the bytes taken: startCopy empties `into` and copies every byte
// taken from then on into it; endCopy adds the last ones and stops.
void startCopy(LineReader& reader, std::vector<char>& into);
void endCopy(LineReader& reader);
// Whether the last readLinePart stopped inside a line.
inline bool insideLine(const LineReader& reader) { return reader.inLine; }
// The bytes taken since startCopy.
inline std::size_t bytesCopied(const LineReader& reader) {
  return reader.copy->size() + (reader.position - reader.copiedUpTo);
}
// Takes the LF of a CR LF whose CR ended the last line read, so that the
// next line starts at the next byte; then tells whether any input is left.
// False also on a read error.
bool moreInput(LineReader& reader);

// A reader of the lines in `piece`, in place: the vector's storage moves
// into the reader, and givePieceBack returns it.
LineReader makePieceReader(std::vector<char>& piece, bool moreFollows);
void givePieceBack(LineReader& reader, std::vector<char>& piece);

// The common case: the whole line, and the LF of its CR LF, lie in the
// buffer. Gives the line as a view of the buffer.
inline bool takeLineInBuffer(LineReader& reader, std::string_view& line) {
  if (reader.pendingEmptyLines != 0 || reader.skipLineFeed) return false;
  std::size_t start = reader.position;
  if (start >= reader.end) return false;
  const char* bytes = reader.buffer.data();
  std::size_t at = static_cast<std::size_t>(findLineBreak(bytes + start, bytes + reader.end) - bytes);
  if (reader.end - at < 2 || bytes[at] == END_OF_FILE_MARK) return false;
  line = std::string_view(bytes + start, at - start);
  if (bytes[at] == CR && bytes[at + 1] == LF) ++at;
  reader.position = at + 1;
  return true;
}

}  // namespace zelmo
