#include "position/classify_piece.h"

#include <algorithm>
#include <numeric>
#include <string>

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

bool hasRoyalText(const ProblemRecord& record) {
  return contains(record.problemText, "ROYAL") || contains(record.problemText, "KOENIGLICH");
}

void checkRoyalText(bool royalText, HeldDiagnostics& held) {
  if (royalText) return;
  held.hold(Diagnostic::royalUnannounced);
}

// True when the group at `group` (from 1) of `line` stands on `square`, of
// two bytes; a short last group stands on none.
bool onSquare(const std::string& line, std::size_t group, std::string_view square) {
  return group + 2 <= line.size() && line[group] == square[0] && line[group + 1] == square[1];
}

}  // namespace

PieceClass classifyPiece(std::string_view square, const ProblemRecord& record, HeldDiagnostics& held) {
  PieceClass result;
  ColourClass lastClass = ColourClass::white;
  int lastFont = NO_FONT;
  Identity whiteIdentity;

  const std::string& white = record.whiteLine;
  for (std::size_t group = 1; group <= white.size(); group += 3) {
    if (!onSquare(white, group, square)) continue;
    char letter = upperAscii(white[group - 1]);
    int font = fontCode(letter);
    if (font == -1) {
      held.hold(Diagnostic::badPieceLetter, {"bily", std::string_view(&letter, 1)});
      continue;
    }
    if (lastFont != NO_FONT) held.hold(Diagnostic::twoWhitePieces, {square});
    if (group == 1 && letter != 'K') result.royal = true;
    lastFont = font;
    whiteIdentity = {true, letter, result.royal, font};
    lastClass = ColourClass::white;
  }

  const std::string& black = record.blackLine;
  bool neutralsAllowed = contains(record.parameters, 'U') || contains(record.parameters, 'u');
  for (std::size_t group = 1; group <= black.size(); group += 3) {
    if (!onSquare(black, group, square)) continue;
    char letter = upperAscii(black[group - 1]);
    int font = fontCode(letter);
    if (font == -1) {
      held.hold(Diagnostic::badPieceLetter, {"cerny", std::string_view(&letter, 1)});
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
      held.hold(pairDiagnostic(lastClass), {square});
    lastClass = result.colourClass;
    lastFont = font;
  }

  if (result.royal) checkRoyalText(hasRoyalText(record), held);
  return result;
}

int fontCode(char letter) {
  char upper = upperAscii(letter);
  // The editor's font gives each letter a symbol of its own: what the
  // neutral test needs is only that two letters differ.
  return (upper >= 'A' && upper <= 'Z') ? upper - 'A' : -1;
}

}  // namespace zelmo
