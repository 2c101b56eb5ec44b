// The one rule by which the input's lines are taken a batch at a time,
// shared by the batch cutter (which copies them) and by the conversion of
// a batch's lines (which converts them, straight from the input on one
// thread). A batch ends only where a line begins, once about its size has
// been taken: a record is taken whole by whoever takes the line that
// starts it, so no batch ends inside one; the reader never ends a line
// just before a 0x1A or between the CR and the LF of a line end; a line
// that does not lie whole in the reader's buffer is taken in parts of
// `partBytes`, and a batch ends after a part that leaves the line unended.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/line_reader.h"

namespace zelmo {

// How far to take lines: about `budget` bytes of input, long lines in parts
// of `partBytes`. WHOLE_PIECE takes every line, each whole: for a batch
// already cut, read alone.
struct LineCut {
  std::size_t budget = std::string::npos;
  std::size_t partBytes = std::string::npos;
};
constexpr LineCut WHOLE_PIECE{};

// A line, or a part of a long line, as it is taken.
struct LinePiece {
  std::string_view text;
  bool continuation = false;  // the bytes go on a line begun before
  bool begins = true;         // the bytes begin a line in this reader (false: a later part)
  bool whole = true;          // the line ends with these bytes
};

// Takes lines from `input` by the rule above and hands each to `take`,
// which returns false to stop (a record the line starts ends inside the
// input); `continuesLine` says that the first bytes go on a line begun in
// the batch before. `spare` holds a line that had to be put together.
// Returns false when `take` stopped, true otherwise (the budget is spent
// or the input has no more lines).
template <typename Take>
bool cutLines(LineReader& input, const LineCut& cut, std::string& spare, bool continuesLine, Take&& take) {
  const std::size_t start = input.bytesTaken();
  LinePiece piece;
  piece.continuation = continuesLine || input.insideLine();
  while (input.bytesTaken() - start < cut.budget) {
    piece.begins = !input.insideLine();
    piece.whole = true;
    if (!piece.begins || !input.takeLineInBuffer(piece.text)) {
      if (!input.readLinePart(spare, cut.partBytes, piece.whole)) return true;
      piece.text = spare;
    }
    if (!take(piece)) return false;
    if (!piece.whole) return true;  // the line goes on in the next batch
    piece.continuation = false;
  }
  return true;
}

}  // namespace zelmo
