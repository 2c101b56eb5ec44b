#include "position/write_position.h"

#include <string>

#include "position/classify_piece.h"
#include "position/translate_piece.h"
#include "text/bytes.h"

namespace zelmo {

namespace {

// One "Steine" line being built (in storage kept from problem to problem),
// with the colour word that starts it again after a royal piece.
struct PieceLine {
  std::string& text;
  std::string_view colourWord;
  int count = 0;
};

PieceLine startLine(std::string& storage, std::string_view colourWord) {
  storage.assign("Steine ");
  storage += colourWord;
  return PieceLine{storage, colourWord, 0};
}

void addPiece(PieceLine& line, std::string_view code, std::string_view square, bool royal) {
  // The entry is put together on the stack and appended at once: it runs
  // for every piece, and its parts are a few bytes each.
  char entry[64];
  char* at = entry;
  auto put = [&at](std::string_view text) {
    for (char c : text) *at++ = c;
  };
  if (royal) put("Koeniglich ");
  // A code and a square are at most two bytes each.
  if (code.size() > 0) *at++ = code[0];
  if (code.size() > 1) *at++ = code[1];
  if (square.size() > 0) *at++ = lowerAscii(square[0]);
  if (square.size() > 1) *at++ = lowerAscii(square[1]);
  if (royal) {
    // "Koeniglich " covers one piece: the rest of the line starts anew.
    put("\r\n");
    put(line.colourWord);
  } else {
    *at++ = ' ';
  }
  line.text.append(entry, static_cast<std::size_t>(at - entry));
  ++line.count;
}

// Drops a colour word left dangling by a royal last piece, then a final blank.
void writePieceLine(PieceLine& line, RunContext& run) {
  std::string dangling = "\r\n";
  dangling += line.colourWord;
  if (endsWith(line.text, dangling)) line.text.resize(line.text.size() - dangling.size());
  if (endsWith(line.text, " ")) line.text.pop_back();
  if (line.count > 0) writeLine(*run.outputFile, line.text);
}

// Squares of the 8 by 8 board outside the problem's board, as holes.
void writeHoles(const ProblemRecord& record, RunContext& run) {
  if (record.boardColumns >= 8 && record.boardRows >= 8) return;
  std::string squares;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      if (column <= record.boardColumns && row <= record.boardRows) continue;
      squares += static_cast<char>('a' + column - 1);
      squares += static_cast<char>('0' + row);
    }
  }
  // A board at least 8 by 8 has no holes; a bare "bed Loch " would make the
  // solver read the next line as its squares.
  if (squares.empty()) return;
  writeText(*run.outputFile, "bed Loch ");
  writeLine(*run.outputFile, squares);
}

}  // namespace

void writePosition(Problem& problem, RunContext& run) {
  const ProblemRecord& record = problem.record;
  problem.noWhiteKing = false;
  problem.noBlackKing = false;
  PositionWork& work = problem.positionWork;
  PieceLine white = startLine(work.lines[0], "Weiss ");
  PieceLine black = startLine(work.lines[1], "Schwarz ");
  PieceLine neutral = startLine(work.lines[2], "Neutral ");
  SquareKeys& keys = work.keys;
  collectSquareKeys(record, keys);

  const std::string& whiteLine = record.whiteLine;
  for (std::size_t group = 1; group <= whiteLine.size(); group += 3) {
    std::string_view square = part(whiteLine, group + 1, 2);
    std::string_view code = translatePiece(whiteLine[group - 1], square, record, run);
    PieceClass piece = aloneOnSquare(square, keys)
                           ? classifyLonePiece(whiteLine[group - 1], group == 1, ColourClass::white, record, run)
                           : classifyPiece(square, record, keys, run);
    if (piece.colourClass == ColourClass::white) addPiece(white, code, square, piece.royal);
    if (piece.colourClass == ColourClass::neutral) addPiece(neutral, code, square, piece.royal);
    if (piece.colourClass == ColourClass::black && group == 1) problem.noWhiteKing = true;
  }
  writePieceLine(white, run);

  const std::string& blackLine = record.blackLine;
  for (std::size_t group = 1; group <= blackLine.size(); group += 3) {
    std::string_view square = part(blackLine, group + 1, 2);
    std::string_view code = translatePiece(blackLine[group - 1], square, record, run);
    PieceClass piece = aloneOnSquare(square, keys)
                           ? classifyLonePiece(blackLine[group - 1], group == 1, ColourClass::black, record, run)
                           : classifyPiece(square, record, keys, run);
    if (piece.colourClass == ColourClass::black) addPiece(black, code, square, piece.royal);
    if (piece.colourClass == ColourClass::white && group == 1) problem.noBlackKing = true;
  }
  writePieceLine(black, run);
  writePieceLine(neutral, run);
  writeHoles(record, run);
}

}  // namespace zelmo
