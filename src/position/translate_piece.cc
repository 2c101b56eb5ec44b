#include "position/translate_piece.h"

#include "position/piece_names.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

constexpr std::string_view DUMMY_CODE = "DU";
constexpr int CZECH_Y_ACUTE_CAPITAL = 0xDD;
constexpr int CZECH_Y_ACUTE_SMALL = 0xFD;

bool isAsciiCapital(int c) { return c >= 'A' && c <= 'Z'; }

std::string pieceOnSquare(char letter, std::string_view square) {
  std::string shown(1, letter);
  shown += lowerAsciiCopy(square);
  return shown;
}

// The square is written after a lone symbol letter that is not the piece's
// own: the texts draw this piece with another symbol than the record does.
// Only a whole square counts: one byte found in the text says nothing.
void checkSymbolConflict(char letter, std::string_view square, std::size_t at,
                         const std::string& text, HeldDiagnostics& held) {
  if (at < 2 || square.size() < 2) return;
  int symbol = charAt(text, at - 1);
  if (!isAsciiCapital(symbol) || symbol == static_cast<unsigned char>(letter)) return;
  int before = charAt(text, at - 2);
  if (before != -1 && before != ' ' && before != '/' && before != '_' && before != ',') return;
  std::string detail(1, letter);
  detail += square;
  detail += '/';
  detail += static_cast<char>(symbol);
  held.hold(Diagnostic::fairySymbolConflict, {detail});
}

// Steps back from the square over blanks, "_", "/" and further squares to
// the last character of the piece name; 0 when there is none.
std::size_t findNameEnd(char letter, std::size_t p, const std::string& text,
                        const ProblemRecord& record, bool& codeSeen) {
  codeSeen = false;
  while (true) {
    --p;
    if (p == 0) return 0;
    int c = charAt(text, p);
    if (c == ' ' || c == '_' || c == '/') continue;
    if (c == static_cast<unsigned char>(letter) && isBoardSquare(part(text, p + 1, 2), record)) {
      codeSeen = true;
      continue;
    }
    if (p < 3) return 0;
    if (isBoardSquare(part(text, p - 1, 2), record)) {
      --p;
      continue;
    }
    if (charAt(text, p + 1) != ' ') continue;
    return p;
  }
}

// Collects the name backwards from its last character; returns its first.
std::size_t findNameStart(std::size_t end, const std::string& text) {
  std::size_t p = end;
  while (true) {
    std::size_t start = p;
    --p;
    if (p == 0) return start;
    int c = charAt(text, p);
    if (c == ' ') {
      // Czech two-word names end their first word in "ý" ("VĚŽOVÝ CVRČEK"):
      // a blank after it lies inside the name.
      int before = charAt(text, p - 1);
      if (p == 1 || (before != CZECH_Y_ACUTE_CAPITAL && before != CZECH_Y_ACUTE_SMALL)) return start;
    } else if (c == '_') {
      if (charAt(text, p + 2) != ')') return start;
    } else if (c == '/' || c == ',') {
      return start;
    }
  }
}

// The square is nowhere in the text: an error, but for a "B" in a text
// that names a dummy.
std::string_view notInText(char letter, std::string_view square, bool textHasDummy, HeldDiagnostics& held) {
  if (letter != 'B' || !textHasDummy)
    held.hold(Diagnostic::fairySquareNotInTexts, {pieceOnSquare(letter, square)});
  return DUMMY_CODE;
}

std::string_view noName(char letter, std::string_view square, HeldDiagnostics& held) {
  held.hold(Diagnostic::fairyNameMissing, {pieceOnSquare(letter, square)});
  return DUMMY_CODE;
}

// The first long name that the text's first `end` bytes end with, or none.
const PieceNameRow* longNameEndingAt(std::size_t end, const std::string& text) {
  for (std::size_t i = 0; i < LONG_PIECE_NAME_TABLE_SIZE; ++i)
    if (endsWith(head(text, end), LONG_PIECE_NAME_TABLE[i].name)) return &LONG_PIECE_NAME_TABLE[i];
  return nullptr;
}

// The code for `name`, or for the long name matched in its place, with the
// reports of a name that is unknown and of a code letter not seen.
std::string_view codeOfName(char letter, std::string_view square, std::string_view name,
                            const PieceNameRow* longName, bool codeSeen, HeldDiagnostics& held) {
  std::string_view code;
  if (longName != nullptr) {
    name = longName->name;
    code = longName->code;
  }
  if (!codeSeen)
    held.hold(Diagnostic::fairyLetterNotGiven, {std::string_view(&letter, 1)});
  if (code.empty()) code = lookUpPieceName(name);
  if (code.empty()) {
    held.hold(Diagnostic::fairyUnknownToSolver, {pieceOnSquare(letter, square) + " / " + std::string(name)});
    return DUMMY_CODE;
  }
  return code;
}

}  // namespace

bool isBoardSquare(std::string_view text, const ProblemRecord& record) {
  if (text.size() != 2) return false;
  int column = static_cast<unsigned char>(upperAscii(text[0]));
  int row = static_cast<unsigned char>(text[1]);
  return column >= 'A' && column <= 'A' + record.boardColumns - 1 && row >= '1' &&
         row <= '1' + record.boardRows - 1;
}

std::string_view translatePiece(char letter, std::string_view square, const ProblemRecord& record,
                                HeldDiagnostics& held) {
  if (std::string_view fixed = fixedPieceCode(letter); !fixed.empty()) return fixed;

  const std::string& text = record.problemText;
  std::size_t at = findFirst(text, square);
  if (at == 0) return notInText(letter, square, letter == 'B' && contains(text, "DUMMY"), held);
  checkSymbolConflict(letter, square, at, text, held);

  bool codeSeen = false;
  std::size_t end = findNameEnd(letter, at, text, record, codeSeen);
  if (end == 0) return noName(letter, square, held);
  std::size_t start = findNameStart(end, text);
  return codeOfName(letter, square, part(text, start, end - start + 1), longNameEndingAt(end, text), codeSeen,
                    held);
}

}  // namespace zelmo
