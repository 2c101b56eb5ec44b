#include "position/square_index.h"

#include <array>

#include "text/bytes.h"

namespace zelmo {

namespace {

constexpr std::size_t PAIR_ENTRIES = 1 << 16;
constexpr int CZECH_Y_ACUTE_CAPITAL = 0xDD;
constexpr int CZECH_Y_ACUTE_SMALL = 0xFD;

// Which bytes can stand as a board square's column and which as its row.
struct SquareBytes {
  std::array<bool, 256> column{};
  std::array<bool, 256> row{};
  bool overlap = false;

  explicit SquareBytes(const ProblemRecord& record) {
    for (int c = 0; c < 256; ++c) {
      int upper = static_cast<unsigned char>(upperAscii(static_cast<char>(c)));
      column[c] = upper >= 'A' && upper <= 'A' + record.boardColumns - 1;
      row[c] = c >= '1' && c <= '1' + record.boardRows - 1;
      overlap |= column[c] && row[c];
    }
  }
};

}  // namespace

bool SquareIndex::usable(const ProblemRecord& record) {
  if (!prepared_) {
    prepared_ = true;
    usable_ = record.problemText.size() >= minTextSize_ && !SquareBytes(record).overlap;
    if (usable_) build(record);
  }
  return usable_;
}

bool SquareIndex::textHasDummy(const ProblemRecord& record) {
  if (dummy_ < 0) dummy_ = contains(record.problemText, "DUMMY") ? 1 : 0;
  return dummy_ == 1;
}

SquareIndex::Occurrence SquareIndex::find(std::string_view square) const {
  std::size_t key = square.size() == 2
                        ? static_cast<unsigned char>(square[0]) << 8 | static_cast<unsigned char>(square[1])
                        : PAIR_ENTRIES + static_cast<unsigned char>(square[0]);
  std::uint32_t entry = entryOf_[key];
  return entry == 0 ? Occurrence{} : entries_[entry - 1];
}

// One pass from the front. The walk back from a square at `at` ends at the
// last position before `at` where it can end at all: every step it takes
// is one or two bytes back, and it steps over two only from a square's row
// to before its column, never over a possible end (a byte followed by a
// blank) nor, as no byte is both column and row, over a letter written
// straight before a square. So the walk's end, the name's start and the
// letters it passes are all known by the time the pass reaches `at`.
void SquareIndex::build(const ProblemRecord& record) {
  const std::string& text = record.problemText;
  const SquareBytes bytes(record);
  auto boardSquareAt = [&](std::size_t p) {  // the two bytes at p (from 1) form a board square
    return p >= 1 && p + 1 <= text.size() && bytes.column[static_cast<unsigned char>(text[p - 1])] &&
           bytes.row[static_cast<unsigned char>(text[p])];
  };

  entryOf_.assign(PAIR_ENTRIES + 256, 0);
  entries_.clear();
  std::size_t lastEnd = 0;        // the last position where the walk can end
  std::size_t startOfLastEnd = 0;  // the first character of the name ending there
  std::size_t lastStop = 0;       // the last byte that ends a name collected backwards
  std::array<std::size_t, 256> lastCode{};  // by letter: its last position straight before a square

  auto enter = [&](std::size_t key, std::size_t at) {
    if (entryOf_[key] != 0) return;
    Occurrence occurrence;
    occurrence.at = at;
    occurrence.nameEnd = lastEnd;
    occurrence.nameStart = startOfLastEnd;
    for (int letter = 0; letter < 256; ++letter) occurrence.codes[letter] = lastCode[letter] > lastEnd;
    entries_.push_back(occurrence);
    entryOf_[key] = static_cast<std::uint32_t>(entries_.size());
  };

  for (std::size_t p = 1; p <= text.size(); ++p) {
    int c = charAt(text, p);
    enter(PAIR_ENTRIES + c, p);
    if (p < text.size()) enter(static_cast<std::size_t>(c) << 8 | static_cast<unsigned char>(text[p]), p);

    if (p >= 3 && c != ' ' && c != '_' && c != '/' && !boardSquareAt(p - 1) && charAt(text, p + 1) == ' ') {
      lastEnd = p;
      startOfLastEnd = lastStop + 1;
    }
    int before = charAt(text, p - 1);
    if ((c == ' ' && (p == 1 || (before != CZECH_Y_ACUTE_CAPITAL && before != CZECH_Y_ACUTE_SMALL))) ||
        (c == '_' && charAt(text, p + 2) != ')') || c == '/' || c == ',')
      lastStop = p;
    if (boardSquareAt(p + 1)) lastCode[c] = p;
  }
}

}  // namespace zelmo
