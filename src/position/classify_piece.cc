#include "position/classify_piece.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "record/diagnostics.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

constexpr int NO_FONT = -2;  // no piece found on the square yet

// A piece as the neutral test compares it.
struct Identity {
  bool present = false;
  char letter = 0;
  bool royal = false;
  int font = NO_FONT;
  bool operator==(const Identity&) const = default;
};

Diagnostic pairDiagnostic(ColourClass lastClass) {
  switch (lastClass) {
    case ColourClass::white: return Diagnostic::whiteAndBlackPiece;
    case ColourClass::black: return Diagnostic::twoBlackPieces;
    case ColourClass::neutral: return Diagnostic::blackOnNeutral;
  }
  return Diagnostic::whiteAndBlackPiece;
}

// True when the parameters name the square twice after their first "X", the
// record's way of putting the same piece of both colours on one square.
bool doubleSquareNamed(std::string_view parameters, std::string_view square) {
  std::string upper = upperAsciiCopy(parameters);
  std::size_t x = findFirst(upper, 'X');
  return x != 0 && part(upper, x + 1, 2) == square && part(upper, x + 3, 2) == square;
}

// A square of zero, one or two bytes as one number; equal numbers mean
// equal squares.
std::uint32_t squareKey(std::string_view square) {
  std::uint32_t key = static_cast<std::uint32_t>(square.size()) << 16;
  if (square.size() > 0) key |= static_cast<std::uint32_t>(static_cast<unsigned char>(square[0])) << 8;
  if (square.size() > 1) key |= static_cast<unsigned char>(square[1]);
  return key;
}

constexpr std::uint32_t FULL_SQUARE = 2u << 16;

// The counts in `uses` are bytes, whose stores could change any object for
// all the compiler knows, so the loops work on pointers taken once.
void collectKeys(const std::string& line, std::vector<std::uint32_t>& keys, std::uint8_t* uses) {
  keys.resize((line.size() + 2) / 3);
  std::uint32_t* key = keys.data();
  const char* group = line.data();
  std::size_t fullGroups = line.size() / 3;
  for (std::size_t index = 0; index < fullGroups; ++index, group += 3) {
    std::uint32_t pair = static_cast<std::uint32_t>(static_cast<unsigned char>(group[1])) << 8 |
                         static_cast<unsigned char>(group[2]);
    key[index] = FULL_SQUARE | pair;
    uses[pair] = uses[pair] == 0 ? 1 : 2;
  }
  // A short last group: a square of one byte or none.
  if (fullGroups < keys.size()) {
    std::uint32_t last = squareKey(part(line, 3 * fullGroups + 2, 2));
    key[fullGroups] = last;
    if ((last & FULL_SQUARE) != 0) uses[last & 0xFFFF] = uses[last & 0xFFFF] == 0 ? 1 : 2;
  }
}

// Clears the entry of every key: a short group's key names an entry that is
// no full square's or one cleared anyway, so it needs no test.
void forgetUses(const std::vector<std::uint32_t>& keys, std::uint8_t* uses) {
  for (std::uint32_t key : keys) uses[key & 0xFFFF] = 0;
}

bool hasRoyalText(const ProblemRecord& record) {
  return contains(record.problemText, "ROYAL") || contains(record.problemText, "KOENIGLICH");
}

void checkRoyalText(bool royalText, RunContext& run) {
  if (royalText) return;
  raiseDiagnostic(run, Diagnostic::royalUnannounced);
}

// Classes the pieces of the groups on `square`, given by their numbers in
// each line in ascending order; the royal text is left to the caller.
template <typename WhiteGroups, typename BlackGroups>
PieceClass classifyGroups(std::string_view square, const ProblemRecord& record, WhiteGroups whiteGroups,
                          BlackGroups blackGroups, RunContext& run) {
  PieceClass result;
  ColourClass lastClass = ColourClass::white;
  int lastFont = NO_FONT;
  Identity whiteIdentity;

  const std::string& white = record.whiteLine;
  for (std::size_t index : whiteGroups) {
    std::size_t group = 3 * index + 1;
    char letter = upperAscii(white[group - 1]);
    int font = fontCode(letter);
    if (font == -1) {
      raiseDiagnostic(run, Diagnostic::badPieceLetter, {"bily", std::string_view(&letter, 1)});
      continue;
    }
    if (lastFont != NO_FONT) raiseDiagnostic(run, Diagnostic::twoWhitePieces, {square});
    if (group == 1 && letter != 'K') result.royal = true;
    lastFont = font;
    whiteIdentity = {true, letter, result.royal, font};
    lastClass = ColourClass::white;
  }

  const std::string& black = record.blackLine;
  bool neutralsAllowed = contains(record.parameters, 'U') || contains(record.parameters, 'u');
  for (std::size_t index : blackGroups) {
    std::size_t group = 3 * index + 1;
    char letter = upperAscii(black[group - 1]);
    int font = fontCode(letter);
    if (font == -1) {
      raiseDiagnostic(run, Diagnostic::badPieceLetter, {"cerny", std::string_view(&letter, 1)});
      continue;
    }
    if (group == 1 && letter != 'K') result.royal = true;
    result.colourClass = ColourClass::black;
    Identity blackIdentity{true, letter, result.royal, lastFont};
    bool sameAsWhite = whiteIdentity.present && blackIdentity == whiteIdentity;
    bool exempt = false;
    if (neutralsAllowed) {
      if (sameAsWhite) result.colourClass = ColourClass::neutral;
    } else {
      exempt = lastClass == ColourClass::white && sameAsWhite && doubleSquareNamed(record.parameters, square);
    }
    if (!exempt && lastFont != NO_FONT && result.colourClass != ColourClass::neutral)
      raiseDiagnostic(run, pairDiagnostic(lastClass), {square});
    lastClass = result.colourClass;
    lastFont = font;
  }

  return result;
}

// The numbers of the groups of one line on the square of `key`, in the
// line's order, as a range for classifyGroups.
class GroupsOn {
 public:
  GroupsOn(const std::vector<std::uint32_t>& keys, std::uint32_t key) : keys_(keys), key_(key) {}

  class Iterator {
   public:
    Iterator(const GroupsOn& groups, std::size_t index) : groups_(groups), index_(index) { skip(); }
    std::size_t operator*() const { return index_; }
    Iterator& operator++() {
      ++index_;
      skip();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return index_ != other.index_; }

   private:
    void skip() {
      while (index_ < groups_.keys_.size() && groups_.keys_[index_] != groups_.key_) ++index_;
    }
    const GroupsOn& groups_;
    std::size_t index_;
  };

  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, keys_.size()); }

 private:
  const std::vector<std::uint32_t>& keys_;
  std::uint32_t key_;
};

GroupsOn groupsOn(const std::vector<std::uint32_t>& keys, std::uint32_t key) { return GroupsOn(keys, key); }

}  // namespace

bool takeSquares(std::string_view line, std::size_t group, std::uint64_t& taken) {
  const char* at = line.data() + (group - 1);
  const char* end = line.data() + line.size() / 3 * 3;
  for (; at < end; at += 3) {
    unsigned column = static_cast<unsigned char>(at[1]);
    unsigned row = static_cast<unsigned>(static_cast<unsigned char>(at[2])) - '1';
    if (row >= 8) continue;
    if (column - 'A' >= 8) {
      if (column - 'a' < 8) return false;
      continue;
    }
    std::uint64_t bit = squareBit(column - 'A', row);
    if ((taken & bit) != 0) return false;
    taken |= bit;
  }
  return true;
}

void collectSquareKeys(const ProblemRecord& record, SquareKeys& keys) {
  keys.uses.resize(1 << 16);
  std::uint8_t* uses = keys.uses.data();
  forgetUses(keys.white, uses);
  forgetUses(keys.black, uses);
  collectKeys(record.whiteLine, keys.white, uses);
  collectKeys(record.blackLine, keys.black, uses);
}

PieceClass classifyLonePiece(char letter, bool firstGroup, ColourClass line, const ProblemRecord& record,
                             RunContext& run) {
  PieceClass result;
  letter = upperAscii(letter);
  if (fontCode(letter) == -1) {
    // A bad letter counts for nothing: the square is empty to the scan.
    raiseDiagnostic(run, Diagnostic::badPieceLetter,
                    {line == ColourClass::white ? "bily" : "cerny", std::string_view(&letter, 1)});
    return result;
  }
  result.colourClass = line;
  result.royal = firstGroup && letter != 'K';
  if (result.royal) checkRoyalText(hasRoyalText(record), run);
  return result;
}

PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, RunContext& run) {
  SquareKeys keys;
  collectSquareKeys(record, keys);
  return classifyPiece(square, record, keys, run);
}

PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, const SquareKeys& keys,
                         RunContext& run) {
  std::uint32_t key = squareKey(square);
  PieceClass result =
      classifyGroups(square, record, groupsOn(keys.white, key), groupsOn(keys.black, key), run);
  if (result.royal) checkRoyalText(hasRoyalText(record), run);
  return result;
}

PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, const SquareKeys& keys,
                         SquareGroups& groups, RunContext& run) {
  std::uint32_t key = squareKey(square);
  PieceClass result;
  if (keys.white.size() + keys.black.size() < groups.minGroups_) {
    result = classifyGroups(square, record, groupsOn(keys.white, key), groupsOn(keys.black, key), run);
  } else {
    if (!groups.sorted_) {
      groups.white_.sort(keys.white);
      groups.black_.sort(keys.black);
      groups.sorted_ = true;
    }
    result = classifyGroups(square, record, groups.white_.on(key), groups.black_.on(key), run);
  }
  if (result.royal) {
    if (groups.royalText_ < 0) groups.royalText_ = hasRoyalText(record) ? 1 : 0;
    checkRoyalText(groups.royalText_ == 1, run);
  }
  return result;
}

void SquareGroups::Line::sort(const std::vector<std::uint32_t>& keys) {
  index.resize(keys.size());
  std::iota(index.begin(), index.end(), 0u);
  std::stable_sort(index.begin(), index.end(),
                   [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  key.resize(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) key[i] = keys[index[i]];
}

std::span<const std::uint32_t> SquareGroups::Line::on(std::uint32_t squareKey) const {
  auto [first, last] = std::equal_range(key.begin(), key.end(), squareKey);
  return std::span<const std::uint32_t>(index).subspan(static_cast<std::size_t>(first - key.begin()),
                                                        static_cast<std::size_t>(last - first));
}

int fontCode(char letter) {
  char upper = upperAscii(letter);
  // The editor's font gives each letter a symbol of its own: what the
  // neutral test needs is only that two letters differ.
  return (upper >= 'A' && upper <= 'Z') ? upper - 'A' : -1;
}

}  // namespace zelmo
