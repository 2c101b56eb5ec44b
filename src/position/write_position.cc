#include "position/write_position.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "record/diagnostics.h"
#include "position/classify_piece.h"
#include "position/translate_piece.h"
#include "text/byte_words.h"
#include "text/bytes.h"
#include "text/solver_syntax.h"

namespace zelmo {

namespace {

// The columns and rows that both the record's board and the solver's have.
struct BoardSize {
  unsigned columns;
  unsigned rows;
};

BoardSize sharedBoard(const ProblemRecord& record) {
  return {static_cast<unsigned>(std::clamp(record.boardColumns, 0, 8)),
          static_cast<unsigned>(std::clamp(record.boardRows, 0, 8))};
}

// One "Steine" line being built (in storage kept from problem to problem),
// with the colour word that starts it again after a royal piece.
struct PieceLine {
  TextBuilder& text;
  std::string_view colourWord;
  int count = 0;
  bool pieceOnThisLine = false;  // the physical line being built holds a piece
  bool anyRoyal = false;         // a royal piece broke the line
};

char* put(char* at, std::string_view text) {
  for (char c : text) *at++ = c;
  return at;
}

constexpr std::string_view LINE_WORD = "Steine ";

// Each storage holds the lines of one colour: its first words, written on
// its first use, stay from problem to problem, as no piece is written over
// them.
PieceLine startLine(TextBuilder& storage, std::string_view colourWord) {
  std::size_t words = LINE_WORD.size() + colourWord.size();
  if (storage.bytes.size() < words) {
    storage.size = 0;
    put(put(storage.room(words), LINE_WORD), colourWord);
  }
  storage.size = words;
  return PieceLine{storage, colourWord, 0};
}

// Takes back every piece added to the line.
void clearPieces(PieceLine& line) {
  line.text.size = LINE_WORD.size() + line.colourWord.size();
  line.count = 0;
  line.pieceOnThisLine = false;
  line.anyRoyal = false;
}

// Where a physical line ends inside a piece line being built: the output
// writes its own line end there. No piece line holds this byte otherwise.
constexpr char LINE_BREAK = '\n';
// The longest entry: a break and a colour word before "Koeniglich ", a
// code, a square, a break, a colour word.
constexpr std::size_t LONGEST_ENTRY = 1 + 8 + 11 + 2 + 2 + 1 + 8;

void addPiece(PieceLine& line, std::string_view code, std::string_view square, bool royal) {
  char* at = line.text.room(LONGEST_ENTRY);
  // The solver takes "Koeniglich " only at the start of a physical line.
  if (royal && line.pieceOnThisLine) {
    at[-1] = LINE_BREAK;  // over the blank after the piece before
    at = put(at, line.colourWord);
  }
  if (royal) at = put(at, "Koeniglich ");
  // A code and a square are at most two bytes each.
  if (code.size() > 0) *at++ = code[0];
  if (code.size() > 1) *at++ = code[1];
  if (square.size() > 0) *at++ = lowerAscii(square[0]);
  if (square.size() > 1) *at++ = lowerAscii(square[1]);
  if (royal) {
    // "Koeniglich " covers one piece: the rest of the line starts anew.
    *at++ = LINE_BREAK;
    at = put(at, line.colourWord);
  } else {
    *at++ = ' ';
  }
  line.text.setEnd(at);
  line.pieceOnThisLine = !royal;
  line.anyRoyal = line.anyRoyal || royal;
  ++line.count;
}

// FIXME(events): interim, tells the listener the pieces of a written line.
void announcePieces(const PieceLine& line, std::string_view text, RunContext& run) {
  if (run.listener == nullptr) return;
  PieceColour colour = line.colourWord == "Weiss " ? PieceColour::white
                       : line.colourWord == "Schwarz " ? PieceColour::black : PieceColour::neutral;
  bool royal = false;
  while (!text.empty()) {
    std::size_t end = text.find_first_of(" \n");
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (word == "Koeniglich") { royal = true; continue; }
    if (word.size() < 3 || word == "Steine" || word == "Weiss" || word == "Schwarz" || word == "Neutral") continue;
    run.listener->piece({word.substr(0, word.size() - 2), word.substr(word.size() - 2), colour, royal});
    royal = false;
  }
}

// Drops a colour word left dangling by a royal last piece, then a final
// blank, and writes the physical lines.
void writeBrokenPieceLine(const PieceLine& line, RunContext& run) {
  std::string_view text = line.text.view();
  std::size_t dangling = line.colourWord.size() + 1;
  if (endsWith(text, line.colourWord) && text.size() >= dangling && text[text.size() - dangling] == LINE_BREAK)
    text.remove_suffix(dangling);
  if (endsWith(text, " ")) text.remove_suffix(1);
  announcePieces(line, text, run);
  for (std::size_t end; (end = text.find(LINE_BREAK)) != std::string_view::npos; text.remove_prefix(end + 1))
    run.outputFile->writeLine(text.substr(0, end));
  run.outputFile->writeLine(text);
}

// Writes a piece line that holds any piece: without a royal piece it is one
// physical line, which ends in the blank after its last piece.
inline void writePieceLine(const PieceLine& line, RunContext& run) {
  if (line.count == 0) return;
  if (line.anyRoyal) {
    writeBrokenPieceLine(line, run);
    return;
  }
  std::string_view text = line.text.view();
  text.remove_suffix(1);
  announcePieces(line, text, run);
  run.outputFile->writeLine(text);
}

// The common case, done without the two steps' scans and without the board
// test's general form: a fixed piece alone on its square that is not a
// royal first group, on both boards, keeps its line's colour and is written
// as its code and square. False when the group is not such a piece, or off
// a board (which the plain path then reports). `apart` says that no two
// groups share a square, so that the counts need no look.
inline bool addPlainPiece(PieceLine& line, const std::string& pieceLine, std::size_t group, BoardSize board,
                          bool apart, const SquareKeys& keys) {
  if (group + 2 > pieceLine.size()) return false;
  char letter = pieceLine[group - 1];
  char code = FIXED_PIECE_CODES[static_cast<unsigned char>(letter)];
  if (code == '\0' || (group == 1 && letter != 'K')) return false;
  auto column = static_cast<unsigned char>(pieceLine[group]);
  auto row = static_cast<unsigned char>(pieceLine[group + 1]);
  // The line is upper-cased, so a square on both boards is a letter from
  // "A" and a digit from "1" within the smaller board.
  if (static_cast<unsigned>(column - 'A') >= board.columns || static_cast<unsigned>(row - '1') >= board.rows)
    return false;
  if (!apart && keys.uses[column << 8 | row] != 1) return false;
  char* at = line.text.room(4);
  at[0] = code;
  at[1] = static_cast<char>(column - 'A' + 'a');
  at[2] = static_cast<char>(row);
  at[3] = ' ';
  line.text.setEnd(at + 4);
  line.pieceOnThisLine = true;
  ++line.count;
  return true;
}

// The squares of the 8 by 8 board that are on the smaller board.
constexpr std::uint64_t boardSquares(BoardSize board) {
  auto ones = [](unsigned n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; };
  // One column's rows, in each column on the board.
  return ones(board.rows) * 0x0101010101010101ull & ones(8 * board.columns);
}

// The same for the groups from the start of `pieceLine` for as long as each
// is such a piece on a square of `onBoard` (those of `boardSquares`) not
// marked in `taken`, in one pass that marks their squares. Returns the first
// group (from 1) that is not one, past the full groups when all are.
inline std::size_t addPlainPieces(PieceLine& line, const std::string& pieceLine, std::uint64_t onBoard,
                                  std::uint64_t& taken) {
  std::size_t groups = pieceLine.size() / 3;
  // A first group other than "K" is royal.
  if (groups == 0 || pieceLine[0] != 'K') return 1;
  char* const start = line.text.room(4 * groups);
  char* at = start;
  // The squares a plain piece cannot take: the marked ones and those off
  // the board, so that one test covers both.
  std::uint64_t blocked = taken | ~onBoard;
  const char* group = pieceLine.data();
  const char* const end = group + 3 * groups;
  for (; group != end; group += 3) {
    // The group and the byte after it, at most the string's closing null.
    auto bytes = loadLowFirst<std::uint32_t>(group);
    char code = FIXED_PIECE_CODES[bytes & 0xFF];
    // The column from "A" in the low byte and the row from "1" in the next:
    // both below 8 exactly when neither byte has a bit above its low three
    // set. A byte below "A" or "1" leaves 0xBF or more in its place, after
    // any borrow from below.
    std::uint32_t square = (bytes >> 8 & 0xFFFF) - ('1' << 8 | 'A');
    if (code == '\0' || (square & 0xF8F8) != 0) break;
    std::uint64_t bit = squareBit(square & 0xFF, square >> 8);
    if ((blocked & bit) != 0) break;
    blocked |= bit;
    // The code, the square with its column lower-cased, a blank.
    storeLowFirst<std::uint32_t>(at, (bytes & 0xFFFF00) | 0x20002000 | static_cast<unsigned char>(code));
    at += 4;
  }
  taken |= blocked & onBoard;
  line.text.setEnd(at);
  auto written = static_cast<std::size_t>(at - start) / 4;
  line.count += static_cast<int>(written);
  line.pieceOnThisLine = written > 0;
  return 3 * written + 1;
}

// Lookups in the text and the piece lines, made for the problem only when
// its pieces need them (a long text, many groups sharing squares).
struct Lookups {
  SquareIndex text;
  SquareGroups squares;
};

// Translates and classes the piece of one group, reporting as it goes.
PieceClass classifyGroup(const std::string& pieceLine, std::size_t group, ColourClass lineColour,
                         const ProblemRecord& record, bool apart, const SquareKeys& keys, Lookups& lookups,
                         std::string_view& code, RunContext& run) {
  char letter = pieceLine[group - 1];
  std::string_view square = part(pieceLine, group + 1, 2);
  code = translatePiece(letter, square, record, lookups.text, run);
  return (apart || aloneOnSquare(square, keys)) ? classifyLonePiece(letter, group == 1, lineColour, record, run)
                                                : classifyPiece(square, record, keys, lookups.squares, run);
}

// A group's square must lie on both the record's board and the solver's,
// which drops a piece on any other square.
inline bool onBoard(const std::string& pieceLine, std::size_t group, const ProblemRecord& record) {
  if (group + 2 > pieceLine.size()) return false;
  std::string_view square(pieceLine.data() + group, 2);
  if (!isSolverSquare(square)) return false;
  int column = upperAscii(square[0]) - 'A' + 1;
  int row = square[1] - '0';
  return column <= record.boardColumns && row <= record.boardRows;
}

// Reports a group whose square is off the board, which is then written in
// no line; a first group so dropped counts as a missing king.
void dropOffBoard(const std::string& pieceLine, std::size_t group, bool& noKing, RunContext& run) {
  raiseDiagnostic(run, Diagnostic::squareNotOnBoard, {part(pieceLine, group, 3)});
  if (group == 1) noKing = true;
}

// The groups after the plain ones, on the general steps, and the piece lines
// written: a problem whose groups were all plain comes here not at all and
// makes no lookups and no neutral line, as only these steps find a neutral
// piece.
void writeGeneralGroups(Problem& problem, PositionWork& work, PieceLine& white, PieceLine& black,
                        std::size_t whiteStart, std::size_t blackStart, BoardSize board, bool apart,
                        const SquareKeys& keys, RunContext& run, bool shortcuts) {
  const ProblemRecord& record = problem.record;
  const std::string& whiteLine = record.whiteLine;
  const std::string& blackLine = record.blackLine;
  PieceLine neutral = startLine(work.lines[2], "Neutral ");
  Lookups lookups;
  std::string_view code;

  // The groups of one line from `start`: a piece of the line's colour goes
  // to its line, one of the other colour is dropped (a first group so
  // classed is a missing king), a neutral piece of the white line goes to
  // the neutral line. The colour is a constant, so that each line's loop is
  // made for its own colour.
  auto writeGroups = [&](const std::string& pieceLine, std::size_t start, auto colourOfLine, PieceLine& line,
                         PieceLine* neutrals, bool& noKing) {
    constexpr ColourClass colour = decltype(colourOfLine)::value;
    for (std::size_t group = start; group <= pieceLine.size(); group += 3) {
      if (shortcuts && addPlainPiece(line, pieceLine, group, board, apart, keys)) continue;
      if (!onBoard(pieceLine, group, record)) {
        dropOffBoard(pieceLine, group, noKing, run);
        continue;
      }
      PieceClass piece = classifyGroup(pieceLine, group, colour, record, apart, keys, lookups, code, run);
      std::string_view square = part(pieceLine, group + 1, 2);
      if (piece.colourClass == colour) addPiece(line, code, square, piece.royal);
      else if (piece.colourClass == ColourClass::neutral && neutrals != nullptr)
        addPiece(*neutrals, code, square, piece.royal);
      else if (piece.colourClass != ColourClass::neutral && group == 1)
        noKing = true;
    }
  };
  writeGroups(whiteLine, whiteStart, std::integral_constant<ColourClass, ColourClass::white>{}, white, &neutral,
              problem.noWhiteKing);
  writePieceLine(white, run);
  writeGroups(blackLine, blackStart, std::integral_constant<ColourClass, ColourClass::black>{}, black, nullptr,
              problem.noBlackKing);
  writePieceLine(black, run);
  writePieceLine(neutral, run);
}

// Squares of the 8 by 8 board outside the problem's board, as holes.
void writeHoles(const ProblemRecord& record, RunContext& run) {
  // A board at least 8 by 8 has no holes, and no line: a bare "bed Loch "
  // would make the solver read the next line as its squares.
  if (record.boardColumns >= 8 && record.boardRows >= 8) return;
  char squares[2 * 64];
  char* at = squares;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      if (column <= record.boardColumns && row <= record.boardRows) continue;
      *at++ = static_cast<char>('a' + column - 1);
      *at++ = static_cast<char>('0' + row);
    }
  }
  writeSolverLine(run, SolverKeyword::holes, std::string_view(squares, static_cast<std::size_t>(at - squares)));
}

}  // namespace

void writePosition(Problem& problem, PositionWork& work, RunContext& run, bool shortcuts) {
  const ProblemRecord& record = problem.record;
  PieceLine white = startLine(work.lines[0], "Weiss ");
  PieceLine black = startLine(work.lines[1], "Schwarz ");
  SquareKeys& keys = work.keys;
  BoardSize board = sharedBoard(record);
  const std::string& whiteLine = record.whiteLine;
  const std::string& blackLine = record.blackLine;
  // An empty line has no king's place, so it counts as a missing king: the
  // solver reports a side without a king as an error unless told so.
  if (whiteLine.empty()) problem.noWhiteKing = true;
  if (blackLine.empty()) problem.noBlackKing = true;

  // The plain pieces first, in one pass while nothing else comes; then the
  // squares of the remaining groups. Without a shared square the counts are
  // not needed (those of an earlier problem stay in `keys` until a problem
  // that needs them clears them); with one, the lines start again on the
  // general steps, which class the pieces of a shared square together.
  std::size_t whiteStart = 1;
  std::size_t blackStart = 1;
  bool apart = false;
  if (shortcuts) {
    std::uint64_t taken = 0;
    const std::uint64_t onBoard = boardSquares(board);
    whiteStart = addPlainPieces(white, whiteLine, onBoard, taken);
    // A line whose groups were all plain has no square left to mark.
    apart = whiteStart + 2 > whiteLine.size() || takeSquares(whiteLine, whiteStart, taken);
    if (apart) {
      blackStart = addPlainPieces(black, blackLine, onBoard, taken);
      apart = blackStart + 2 > blackLine.size() || takeSquares(blackLine, blackStart, taken);
    }
    if (!apart) {
      clearPieces(white);
      clearPieces(black);
      whiteStart = 1;
      blackStart = 1;
    }
  }
  if (!apart) collectSquareKeys(record, keys);
  // Most problems have no group left after the plain ones.
  if (whiteStart <= whiteLine.size() || blackStart <= blackLine.size()) {
    writeGeneralGroups(problem, work, white, black, whiteStart, blackStart, board, apart, keys, run, shortcuts);
  } else {
    writePieceLine(white, run);
    writePieceLine(black, run);
  }
  writeHoles(record, run);
}

}  // namespace zelmo
