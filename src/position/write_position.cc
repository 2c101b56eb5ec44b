#include "position/write_position.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "record/diagnostics.h"
#include "position/classify_piece.h"
#include "position/translate_piece.h"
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
  PieceColour colour;
  std::vector<HeldPiece>* held;  // the pieces for the listener, when there is one
  int count = 0;
  bool pieceOnThisLine = false;  // the physical line being built holds a piece
  bool anyRoyal = false;         // a royal piece broke the line
};

char* put(char* at, std::string_view text) {
  for (char c : text) *at++ = c;
  return at;
}

constexpr std::string_view LINE_WORD = keywordText(SolverKeyword::pieces);

// Each storage holds the lines of one colour: its first words, written on
// its first use, stay from problem to problem, as no piece is written over
// them.
// The pieces are kept for the listener only when there is one.
template <PieceColour colour, SolverKeyword colourKeyword>
PieceLine startLine(PositionWork& work, const RunContext& run) {
  constexpr std::size_t index = static_cast<std::size_t>(colour);
  constexpr std::string_view colourWord = keywordText(colourKeyword);
  TextBuilder& storage = work.lines[index];
  constexpr std::size_t words = LINE_WORD.size() + colourWord.size();
  if (storage.bytes.size() < words) {
    storage.size = 0;
    put(put(storage.room(words), LINE_WORD), colourWord);
  }
  storage.size = words;
  std::vector<HeldPiece>* held = nullptr;
  if (run.listener != nullptr) {
    held = &work.held[index];
    held->clear();
  }
  return PieceLine{storage, colourWord, colour, held, 0};
}

// Takes back every piece added to the line.
void clearPieces(PieceLine& line) {
  line.text.size = LINE_WORD.size() + line.colourWord.size();
  if (line.held != nullptr) line.held->clear();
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

// The solver's word for one piece: its code (one or two bytes) and its
// square (a column letter and a row digit), the column in lower case. Every
// piece of the position is written here.
inline char* putPieceWord(char* at, std::string_view code, std::string_view square) {
  for (char c : code) *at++ = c;
  *at++ = lowerAscii(square[0]);
  *at++ = square[1];
  return at;
}

// Keeps the piece just written before `at` for the listener.
inline void holdPiece(PieceLine& line, const char* at, std::size_t codeSize, bool royal) {
  if (line.held == nullptr) return;
  const char* word = at - codeSize - 2;
  HeldPiece piece{{word[0], codeSize > 1 ? word[1] : '\0'}, static_cast<unsigned char>(codeSize),
                  {word[codeSize], word[codeSize + 1]}, royal};
  line.held->push_back(piece);
}

// Tells the listener the pieces of a line as it is written.
void announcePieces(const PieceLine& line, RunContext& run) {
  if (line.held == nullptr) return;
  for (const HeldPiece& piece : *line.held)
    run.listener->piece({std::string_view(piece.code, piece.codeSize), std::string_view(piece.square, 2),
                         line.colour, piece.royal});
}

// A royal piece: the solver takes "Koeniglich " only at the start of a
// physical line, and it covers one piece, so the piece stands on a physical
// line of its own.
void addRoyalPiece(PieceLine& line, std::string_view code, std::string_view square) {
  char* at = line.text.room(LONGEST_ENTRY);
  if (line.pieceOnThisLine) {
    at[-1] = LINE_BREAK;  // over the blank after the piece before
    at = put(at, line.colourWord);
  }
  at = putPieceWord(put(at, keywordText(SolverKeyword::royal)), code, square);
  holdPiece(line, at, code.size(), true);
  *at++ = LINE_BREAK;
  at = put(at, line.colourWord);
  line.text.setEnd(at);
  line.pieceOnThisLine = false;
  line.anyRoyal = true;
  ++line.count;
}

inline void addPiece(PieceLine& line, std::string_view code, std::string_view square, bool royal) {
  if (royal) {
    addRoyalPiece(line, code, square);
    return;
  }
  char* at = putPieceWord(line.text.room(5), code, square);
  holdPiece(line, at, code.size(), false);
  *at++ = ' ';
  line.text.setEnd(at);
  line.pieceOnThisLine = true;
  ++line.count;
}

// Drops a colour word left dangling by a royal last piece, then a final
// blank, and writes the physical lines.
void writeBrokenPieceLine(const PieceLine& line, RunContext& run) {
  std::string_view text = line.text.view();
  std::size_t dangling = line.colourWord.size() + 1;
  if (endsWith(text, line.colourWord) && text.size() >= dangling && text[text.size() - dangling] == LINE_BREAK)
    text.remove_suffix(dangling);
  if (endsWith(text, " ")) text.remove_suffix(1);
  announcePieces(line, run);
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
  announcePieces(line, run);
  run.outputFile->writeLine(text);
}

// The squares of the 8 by 8 board, one bit each, by the column and row
// counted from 0.
constexpr std::uint64_t squareBit(unsigned column, unsigned row) { return std::uint64_t{1} << (column * 8 + row); }

// The common case, without the general steps: a fixed piece alone on its
// square that is not a royal first group, on both boards, keeps its line's
// colour and is written as its code and square. Writes the groups from the
// start of the line for as long as each is such a piece on a square not
// marked in `taken`, and marks their squares. Returns the first group (from
// 1) that is not one, past the full groups when all are.
std::size_t addPlainPieces(PieceLine& line, const std::string& pieceLine, BoardSize board, std::uint64_t& taken) {
  // Copies, so that the compiler need not load them again after each byte
  // written.
  const char* const bytes = pieceLine.data();
  const std::size_t size = pieceLine.size();
  // A first group other than "K" is royal.
  if (size < 3 || bytes[0] != 'K') return 1;
  char* const start = line.text.room(size / 3 * 4);
  char* at = start;
  std::size_t group = 1;
  for (; group + 2 <= size; group += 3) {
    char code = FIXED_PIECE_CODES[static_cast<unsigned char>(bytes[group - 1])];
    // The line is upper-cased, so a square on both boards is a letter from
    // "A" and a digit from "1" within the smaller board.
    unsigned column = static_cast<unsigned char>(bytes[group]) - unsigned{'A'};
    unsigned row = static_cast<unsigned char>(bytes[group + 1]) - unsigned{'1'};
    if (code == '\0' || column >= board.columns || row >= board.rows) break;
    std::uint64_t square = squareBit(column, row);
    if ((taken & square) != 0) break;
    taken |= square;
    at = putPieceWord(at, std::string_view(&code, 1), std::string_view(bytes + group, 2));
    *at++ = ' ';
  }
  // Every plain piece took four bytes: its code, its square and a blank.
  if (line.held != nullptr)
    for (const char* end = start + 4; end <= at; end += 4) holdPiece(line, end - 1, 1, false);
  line.text.setEnd(at);
  line.count = static_cast<int>((at - start) / 4);
  line.pieceOnThisLine = line.count > 0;
  return group;
}

// Marks in `taken` the squares of the full groups of `pieceLine` from
// `group` (from 1) on. False when a square is marked already, so that two
// groups share it, or is a lower-case one, which the classing takes as a
// square of its own. A square off the 8 by 8 board is passed over: such a
// group is dropped before it is classed. So when both lines pass, every
// group that is classed stands alone on its square.
bool takeSquares(const std::string& pieceLine, std::size_t group, std::uint64_t& taken) {
  for (; group + 2 <= pieceLine.size(); group += 3) {
    char column = pieceLine[group];
    char row = pieceLine[group + 1];
    if (row < '1' || row > '8') continue;
    if (column >= 'a' && column <= 'h') return false;
    if (column < 'A' || column > 'H') continue;
    std::uint64_t square = squareBit(static_cast<unsigned>(column - 'A'), static_cast<unsigned>(row - '1'));
    if ((taken & square) != 0) return false;
    taken |= square;
  }
  return true;
}

// A group's square must lie on both the record's board and the solver's,
// which drops a piece on any other square.
bool onBoard(const std::string& pieceLine, std::size_t group, const ProblemRecord& record) {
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

// The groups of one line of colour `colour`: a piece of the line's colour
// goes to its line, one of the other colour is dropped (a first group so
// classed is a missing king), a neutral piece of the white line goes to the
// neutral line.
void writeGroups(const std::string& pieceLine, std::size_t start, ColourClass colour, PieceLine& line,
                 PieceLine* neutrals, bool& noKing, PositionMemo& memo, const ProblemRecord& record,
                 RunContext& run) {
  for (std::size_t group = start; group <= pieceLine.size(); group += 3) {
    if (!onBoard(pieceLine, group, record)) {
      dropOffBoard(pieceLine, group, noKing, run);
      continue;
    }
    char letter = pieceLine[group - 1];
    std::string_view square = part(pieceLine, group + 1, 2);
    std::string_view code = memo.translate(letter, square, record, run);
    PieceClass piece = memo.classify(square, record, run);
    if (piece.colourClass == colour) addPiece(line, code, square, piece.royal);
    else if (piece.colourClass == ColourClass::neutral && neutrals != nullptr)
      addPiece(*neutrals, code, square, piece.royal);
    else if (piece.colourClass != ColourClass::neutral && group == 1)
      noKing = true;
  }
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
  const std::string& whiteLine = record.whiteLine;
  const std::string& blackLine = record.blackLine;
  // An empty line has no king's place, so it counts as a missing king: the
  // solver reports a side without a king as an error unless told so.
  if (whiteLine.empty()) problem.noWhiteKing = true;
  if (blackLine.empty()) problem.noBlackKing = true;
  work.memo.startProblem();
  PieceLine white = startLine<PieceColour::white, SolverKeyword::white>(work, run);
  PieceLine black = startLine<PieceColour::black, SolverKeyword::black>(work, run);

  // The plain pieces at the start of each line first, in one pass that marks
  // their squares; then the squares of the groups left. When a square is
  // shared, the lines start again on the general steps, which class the
  // pieces of a shared square together.
  std::size_t whiteStart = 1;
  std::size_t blackStart = 1;
  if (shortcuts) {
    std::uint64_t taken = 0;
    BoardSize board = sharedBoard(record);
    whiteStart = addPlainPieces(white, whiteLine, board, taken);
    bool apart = takeSquares(whiteLine, whiteStart, taken);
    if (apart) {
      blackStart = addPlainPieces(black, blackLine, board, taken);
      apart = takeSquares(blackLine, blackStart, taken);
    }
    if (!apart) {
      clearPieces(white);
      clearPieces(black);
      whiteStart = 1;
      blackStart = 1;
    }
  }
  PieceLine neutral = startLine<PieceColour::neutral, SolverKeyword::neutral>(work, run);
  // Most lines are all plain pieces: no call for the groups of none.
  if (whiteStart <= whiteLine.size())
    writeGroups(whiteLine, whiteStart, ColourClass::white, white, &neutral, problem.noWhiteKing, work.memo, record,
                run);
  writePieceLine(white, run);
  if (blackStart <= blackLine.size())
    writeGroups(blackLine, blackStart, ColourClass::black, black, nullptr, problem.noBlackKing, work.memo, record,
                run);
  writePieceLine(black, run);
  writePieceLine(neutral, run);
  writeHoles(record, run);
}

}  // namespace zelmo
