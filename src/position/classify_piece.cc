#include "position/classify_piece.h"

#include <string>

#include "driver/report.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

//                                  A   B  C  D   E   F   G   H   I  J  K  L   M   N   O  P   Q   R  S  T   U  V   W   X   Y   Z
constexpr int FONT_CODES[26] = {19, 26, 8, 3, 17, 16, 35, 13, 31, 6, 0, 9, 34, 10, 33, 1, 18, 32, 5, 7, 30, 4, 15, 11, 12, 14};
constexpr int NO_FONT = -2;  // no piece found on the square yet

// A piece as the neutral test compares it.
struct Identity {
  bool present = false;
  char letter = 0;
  bool royal = false;
  int font = NO_FONT;
  bool operator==(const Identity&) const = default;
};

std::string_view pairEnding(ColourClass lastClass) {
  switch (lastClass) {
    case ColourClass::white: return " (bily a cerny)";
    case ColourClass::black: return " (2 cerne)";
    case ColourClass::neutral: return " (neutralni a cerny)";
  }
  return {};
}

void reportOnSquare(RunContext& run, std::string_view text, std::string_view detail,
                    std::string_view ending = {}) {
  std::string line(text);
  line += detail;
  line += ending;
  writeDiagnostic(run, line);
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

void collectKeys(const std::string& line, std::vector<std::uint32_t>& keys, std::vector<std::uint8_t>& uses) {
  keys.resize((line.size() + 2) / 3);
  std::size_t fullGroups = line.size() / 3;
  for (std::size_t index = 0; index < fullGroups; ++index) {
    std::uint32_t pair = static_cast<std::uint32_t>(static_cast<unsigned char>(line[3 * index + 1])) << 8 |
                         static_cast<unsigned char>(line[3 * index + 2]);
    keys[index] = FULL_SQUARE | pair;
    if (uses[pair] < 255) ++uses[pair];
  }
  // A short last group: a square of one byte or none.
  if (fullGroups < keys.size()) {
    std::uint32_t key = squareKey(part(line, 3 * fullGroups + 2, 2));
    keys[fullGroups] = key;
    if ((key & FULL_SQUARE) != 0 && uses[key & 0xFFFF] < 255) ++uses[key & 0xFFFF];
  }
}

void forgetUses(const std::vector<std::uint32_t>& keys, std::vector<std::uint8_t>& uses) {
  for (std::uint32_t key : keys)
    if ((key & FULL_SQUARE) != 0) uses[key & 0xFFFF] = 0;
}

void checkRoyalText(const ProblemRecord& record, RunContext& run) {
  if (contains(record.problemText, "ROYAL") || contains(record.problemText, "KOENIGLICH")) return;
  writeRemark(run, "!!!without text Koeniglich or Royal ");
  writeDiagnostic(run, " - neuveden text Koeniglich nebo Royal ");
}

}  // namespace

void collectSquareKeys(const ProblemRecord& record, SquareKeys& keys) {
  keys.uses.resize(1 << 16);
  forgetUses(keys.white, keys.uses);
  forgetUses(keys.black, keys.uses);
  collectKeys(record.whiteLine, keys.white, keys.uses);
  collectKeys(record.blackLine, keys.black, keys.uses);
}

PieceClass classifyLonePiece(char letter, bool firstGroup, ColourClass line, const ProblemRecord& record,
                             RunContext& run) {
  PieceClass result;
  letter = upperAscii(letter);
  if (fontCode(letter) == -1) {
    // A bad letter counts for nothing: the square is empty to the scan.
    std::string text = line == ColourClass::white ? " , chybny bily kamen " : " , chybny cerny kamen ";
    text += letter;
    writeDiagnostic(run, text);
    return result;
  }
  result.colourClass = line;
  result.royal = firstGroup && letter != 'K';
  if (result.royal) checkRoyalText(record, run);
  return result;
}

PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, RunContext& run) {
  SquareKeys keys;
  collectSquareKeys(record, keys);
  return classifyPiece(square, record, keys, run);
}

int fontCode(char letter) {
  char upper = upperAscii(letter);
  return (upper >= 'A' && upper <= 'Z') ? FONT_CODES[upper - 'A'] : -1;
}

PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, const SquareKeys& keys,
                         RunContext& run) {
  std::uint32_t key = squareKey(square);
  PieceClass result;
  ColourClass lastClass = ColourClass::white;
  int lastFont = NO_FONT;
  Identity whiteIdentity;

  const std::string& white = record.whiteLine;
  for (std::size_t index = 0; index < keys.white.size(); ++index) {
    if (keys.white[index] != key) continue;
    std::size_t group = 3 * index + 1;
    char letter = upperAscii(white[group - 1]);
    int font = fontCode(letter);
    if (font == -1) {
      reportOnSquare(run, " , chybny bily kamen ", std::string_view(&letter, 1));
      continue;
    }
    if (lastFont != NO_FONT) reportOnSquare(run, " , chyba - dva bile kameny na poli ", square);
    if (group == 1 && letter != 'K') result.royal = true;
    lastFont = font;
    whiteIdentity = {true, letter, result.royal, font};
    lastClass = ColourClass::white;
  }

  const std::string& black = record.blackLine;
  bool neutralsAllowed = contains(record.parameters, 'U') || contains(record.parameters, 'u');
  for (std::size_t index = 0; index < keys.black.size(); ++index) {
    if (keys.black[index] != key) continue;
    std::size_t group = 3 * index + 1;
    char letter = upperAscii(black[group - 1]);
    int font = fontCode(letter);
    if (font == -1) {
      reportOnSquare(run, " , chybny cerny kamen ", std::string_view(&letter, 1));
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
      reportOnSquare(run, " , chyba - dva kameny na poli ", square, pairEnding(lastClass));
    lastClass = result.colourClass;
    lastFont = font;
  }

  if (result.royal) checkRoyalText(record, run);
  return result;
}

}  // namespace zelmo
