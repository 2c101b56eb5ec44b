// The colour class and the royal flag of the piece on a square, from every
// piece that either piece line puts on that square.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "position/position_work.h"
#include "record/problem_record.h"

namespace zelmo {

enum class ColourClass { white, black, neutral };

struct PieceClass {
  ColourClass colourClass = ColourClass::white;
  bool royal = false;
};

// The symbol a piece letter stands for, the same for both cases of a letter
// and different for different letters; -1 marks a letter that is no piece.
int fontCode(char letter);

// Fills `keys` for the problem's piece lines, so that the scan for one square
// compares numbers.
void collectSquareKeys(const ProblemRecord& record, SquareKeys& keys);
// One bit for each square of the 8 by 8 board, by its column and row
// counted from 0.
constexpr std::uint64_t squareBit(unsigned column, unsigned row) { return std::uint64_t{1} << (column * 8 + row); }
// Marks in `taken` the squares of the full groups of `line` from `group`
// (from 1) on. False when a square is marked already, so that two groups
// share it, or is a lower-case one, which the scan takes as a square of its
// own. A square off the 8 by 8 board is passed over: such a group is
// dropped before it is classed. So when both lines pass, every group that
// is classed stands alone on its square and the counts of
// `collectSquareKeys` are not needed.
bool takeSquares(std::string_view line, std::size_t group, std::uint64_t& taken);
// True when exactly one group of both lines stands on `square`.
inline bool aloneOnSquare(std::string_view square, const SquareKeys& keys) {
  if (square.size() != 2) return false;
  return keys.uses[static_cast<unsigned char>(square[0]) << 8 | static_cast<unsigned char>(square[1])] == 1;
}

// Scans both piece lines for `square`; reports bad letters and doubly used
// squares on the console and a royal piece the texts do not announce.
PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, const SquareKeys& keys,
                         RunContext& run);
PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, RunContext& run);

// The groups of both piece lines sorted by square, and whether the text
// announces a royal piece, worked out once for one problem on first use:
// classing the pieces of a shared square then visits only that square's
// groups, and the text is searched once.
class SquareGroups {
 public:
  // Fewer groups in both lines are scanned whole, cheaper than sorting them.
  explicit SquareGroups(std::size_t minGroups = 64) : minGroups_(minGroups) {}

 private:
  struct Line {
    std::vector<std::uint32_t> key;    // the square keys, ascending
    std::vector<std::uint32_t> index;  // the group number for each key, ascending for equal keys
    void sort(const std::vector<std::uint32_t>& keys);
    std::span<const std::uint32_t> on(std::uint32_t squareKey) const;
  };
  std::size_t minGroups_;
  Line white_;
  Line black_;
  bool sorted_ = false;
  int royalText_ = -1;  // unknown, 0 or 1

  friend PieceClass classifyPiece(std::string_view, const ProblemRecord&, const SquareKeys&, SquareGroups&,
                                  RunContext&);
};
// The same as the scan above, with the groups and the royal text taken
// from `groups`: the same class and reports.
PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, const SquareKeys& keys,
                         SquareGroups& groups, RunContext& run);
// The same result for the one group on a square that no other group uses:
// its own line's class, royal as a first group other than "K".
PieceClass classifyLonePiece(char letter, bool firstGroup, ColourClass line, const ProblemRecord& record,
                             RunContext& run);

}  // namespace zelmo
