#include "position/translate_piece.h"

#include <algorithm>

#include "record/diagnostics.h"
#include "position/piece_names.h"
#include "position/square_index.h"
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
                         const std::string& text, RunContext& run) {
  if (at < 2 || square.size() < 2) return;
  int symbol = charAt(text, at - 1);
  if (!isAsciiCapital(symbol) || symbol == static_cast<unsigned char>(letter)) return;
  int before = charAt(text, at - 2);
  if (before != -1 && before != ' ' && before != '/' && before != '_' && before != ',') return;
  std::string detail(1, letter);
  detail += square;
  detail += '/';
  detail += static_cast<char>(symbol);
  raiseDiagnostic(run, Diagnostic::fairySymbolConflict, {detail});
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
std::string_view notInText(char letter, std::string_view square, bool textHasDummy, RunContext& run) {
  if (letter != 'B' || !textHasDummy)
    raiseDiagnostic(run, Diagnostic::fairySquareNotInTexts, {pieceOnSquare(letter, square)});
  return DUMMY_CODE;
}

std::string_view noName(char letter, std::string_view square, RunContext& run) {
  raiseDiagnostic(run, Diagnostic::fairyNameMissing, {pieceOnSquare(letter, square)});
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
                            const PieceNameRow* longName, bool codeSeen, RunContext& run) {
  std::string_view code;
  if (longName != nullptr) {
    name = longName->name;
    code = longName->code;
  }
  if (!codeSeen)
    raiseDiagnostic(run, Diagnostic::fairyLetterNotGiven, {std::string_view(&letter, 1)});
  if (code.empty()) code = lookUpPieceName(name);
  if (code.empty()) {
    raiseDiagnostic(run, Diagnostic::fairyUnknownToSolver, {pieceOnSquare(letter, square) + " / " + std::string(name)});
    return DUMMY_CODE;
  }
  return code;
}

// The bytes of a board square's column and row, as one unsigned compare
// each; the bounds are clamped where the plain test cannot tell them apart.
struct BoardBytes {
  unsigned columns;
  unsigned rows;
  explicit BoardBytes(const ProblemRecord& record)
      : columns(static_cast<unsigned>(std::clamp(record.boardColumns, 0, 256))),
        rows(static_cast<unsigned>(std::clamp(record.boardRows, 0, 256))) {}
  bool square(const unsigned char* at) const {
    unsigned column = at[0] >= 'a' && at[0] <= 'z' ? at[0] - 32u : at[0];
    return column - 'A' < columns && at[1] - unsigned{'1'} < rows;
  }
};

// The first long name that the text's bytes before `end` end with, or none:
// the same as longNameEndingAt, its bytes compared from the last.
const PieceNameRow* longNameEndingBefore(const unsigned char* text, const unsigned char* end) {
  for (std::size_t i = 0; i < LONG_PIECE_NAME_TABLE_SIZE; ++i) {
    std::string_view name = LONG_PIECE_NAME_TABLE[i].name;
    if (static_cast<std::size_t>(end - text) < name.size()) continue;
    const unsigned char* at = end;
    std::size_t k = name.size();
    while (k > 0 && *--at == static_cast<unsigned char>(name[k - 1])) --k;
    if (k == 0) return &LONG_PIECE_NAME_TABLE[i];
  }
  return nullptr;
}

}  // namespace

std::string_view translatePieceByOneWalk(char letter, std::string_view square, const ProblemRecord& record,
                                         RunContext& run) {
  if (std::string_view fixed = fixedPieceCode(letter); !fixed.empty()) return fixed;
  if (square.size() != 2) return translatePiece(letter, square, record, run);

  const std::string& text = record.problemText;
  const auto* const first = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const last = first + text.size();  // past the last byte
  const auto column = static_cast<unsigned char>(square[0]);
  const auto row = static_cast<unsigned char>(square[1]);
  const auto pieceLetter = static_cast<unsigned char>(letter);

  // The square's first occurrence.
  const unsigned char* at = first;
  while (at + 1 < last && (at[0] != column || at[1] != row)) ++at;
  if (at + 1 >= last) return notInText(letter, square, letter == 'B' && contains(text, "DUMMY"), run);
  auto position = static_cast<std::size_t>(at - first) + 1;
  if (at > first && at[-1] >= 'A' && at[-1] <= 'Z' && at[-1] != pieceLetter)
    checkSymbolConflict(letter, square, position, text, run);

  // Back over blanks, "_", "/", the piece's letter before a square and
  // further squares to the name's last byte, which a blank follows; none
  // within the text's first three bytes. So the walk gives up on reaching
  // the first byte, whatever that is.
  const BoardBytes board(record);
  bool codeSeen = false;
  const unsigned char* end = at;
  while (true) {
    if (end - first <= 1) return noName(letter, square, run);
    unsigned char c = *--end;
    if (c == ' ' || c == '_' || c == '/') continue;
    if (c == pieceLetter && board.square(end + 1)) {
      codeSeen = true;
      continue;
    }
    if (end - first < 2) return noName(letter, square, run);
    if (board.square(end - 1)) {
      --end;
      continue;
    }
    if (end[1] == ' ') break;
  }

  // Back to the byte after a "/", ",", "_" not two before a ")", or a blank
  // not after a Czech "ý"; the text's start ends the name too.
  const unsigned char* start = end;
  while (start > first) {
    unsigned char c = start[-1];
    if (c == ' ') {
      if (start - first < 2 || (start[-2] != CZECH_Y_ACUTE_CAPITAL && start[-2] != CZECH_Y_ACUTE_SMALL)) break;
    } else if (c == '_') {
      if (start[1] != ')') break;  // within the text: the square stands after the name
    } else if (c == '/' || c == ',') {
      break;
    }
    --start;
  }
  std::string_view name(reinterpret_cast<const char*>(start), static_cast<std::size_t>(end - start) + 1);
  return codeOfName(letter, square, name, longNameEndingBefore(first, end + 1), codeSeen, run);
}

bool isBoardSquare(std::string_view text, const ProblemRecord& record) {
  if (text.size() != 2) return false;
  int column = static_cast<unsigned char>(upperAscii(text[0]));
  int row = static_cast<unsigned char>(text[1]);
  return column >= 'A' && column <= 'A' + record.boardColumns - 1 && row >= '1' &&
         row <= '1' + record.boardRows - 1;
}

std::string_view translatePiece(char letter, std::string_view square, const ProblemRecord& record,
                                RunContext& run) {
  if (std::string_view fixed = fixedPieceCode(letter); !fixed.empty()) return fixed;

  const std::string& text = record.problemText;
  std::size_t at = findFirst(text, square);
  if (at == 0) return notInText(letter, square, letter == 'B' && contains(text, "DUMMY"), run);
  checkSymbolConflict(letter, square, at, text, run);

  bool codeSeen = false;
  std::size_t end = findNameEnd(letter, at, text, record, codeSeen);
  if (end == 0) return noName(letter, square, run);
  std::size_t start = findNameStart(end, text);
  return codeOfName(letter, square, part(text, start, end - start + 1), longNameEndingAt(end, text), codeSeen,
                    run);
}

std::string_view translatePiece(char letter, std::string_view square, const ProblemRecord& record,
                                SquareIndex& index, RunContext& run) {
  if (std::string_view fixed = fixedPieceCode(letter); !fixed.empty()) return fixed;
  if (square.size() == 2 && !index.usable(record)) return translatePieceByOneWalk(letter, square, record, run);
  if (square.empty() || square.size() > 2 || !index.usable(record))
    return translatePiece(letter, square, record, run);

  const std::string& text = record.problemText;
  SquareIndex::Occurrence found = index.find(square);
  if (found.at == 0) return notInText(letter, square, letter == 'B' && index.textHasDummy(record), run);
  checkSymbolConflict(letter, square, found.at, text, run);
  if (found.nameEnd == 0) return noName(letter, square, run);
  bool codeSeen = found.codes[static_cast<unsigned char>(letter)];
  return codeOfName(letter, square, part(text, found.nameStart, found.nameEnd - found.nameStart + 1),
                    longNameEndingAt(found.nameEnd, text), codeSeen, run);
}

}  // namespace zelmo
