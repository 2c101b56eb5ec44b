// Where each square of one or two bytes first stands in a problem text, and
// where the walk back from it to the piece name ends, taken from one pass
// over the text. It gives the piece translation the same positions as its
// plain search and walk, without crossing the text again for every piece.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "record/problem_record.h"

namespace zelmo {

class SquareIndex {
 public:
  // Below `minTextSize` bytes the plain search is cheaper than the pass.
  explicit SquareIndex(std::size_t minTextSize = 2048) : minTextSize_(minTextSize) {}

  // What the plain walk finds from the first occurrence of a square
  // (positions from 1, as in the text functions).
  struct Occurrence {
    std::size_t at = 0;         // the first occurrence; 0 when there is none
    std::size_t nameEnd = 0;    // the name's last character; 0 when there is none
    std::size_t nameStart = 0;  // the name's first character, when nameEnd is not 0
    // The letters written straight before a board square between the name
    // and the occurrence: the walk's "code seen" for each piece letter.
    std::bitset<256> codes;
  };

  // Prepares the index for `record` on the first call (the index belongs to
  // one problem). False when the plain path is to be used instead: a short
  // text, or a board on which a byte can be both a column and a row, where
  // the walk's steps over squares depend on the piece letter.
  bool usable(const ProblemRecord& record);
  // Only for a square of one or two bytes, once usable() said true.
  Occurrence find(std::string_view square) const;
  bool textHasDummy(const ProblemRecord& record);

 private:
  void build(const ProblemRecord& record);

  std::size_t minTextSize_;
  bool prepared_ = false;
  bool usable_ = false;
  int dummy_ = -1;  // whether the text holds "DUMMY": unknown, 0 or 1
  // Entry number plus one for each two-byte square (by its two bytes) and,
  // after those, for each one-byte square; 0 when it is not in the text.
  std::vector<std::uint32_t> entryOf_;
  std::vector<Occurrence> entries_;
};

}  // namespace zelmo
