// How the solver reads its input, as far as the converter's lines depend on
// it. A line of words splits at blanks, tabs, ";" and ","; a word holds only
// the bytes below, and any other byte is an input error for the solver. A
// line of text ("Bemerkung ", "Autor ", ...) loses its leading blanks, tabs,
// ";", "." and ",", and the solver takes at most 255 bytes of it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zelmo {

// The solver reads at most this many bytes of a text line.
constexpr std::size_t SOLVER_TEXT_LIMIT = 255;

// The bytes a solver word may hold, by the plain rule.
constexpr bool isSolverWordBytePlainly(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '#': case '=': case '+': case '-': case '%': case '>': case '!': case '.': case '<':
    case '(': case ')': case '~': case '/': case '&': case '|': case ':': case '[': case ']':
    case '{': case '}': case '?':
      return true;
    default:
      return false;
  }
}

// The same rule as a table, for the loops over every byte of a word.
inline constexpr std::array<bool, 256> SOLVER_WORD_BYTES = [] {
  std::array<bool, 256> bytes{};
  for (int byte = 0; byte < 256; ++byte) bytes[byte] = isSolverWordBytePlainly(static_cast<char>(byte));
  return bytes;
}();

inline bool isSolverWordByte(char c) { return SOLVER_WORD_BYTES[static_cast<unsigned char>(c)]; }

// Bytes the solver skips at the start of a text line.
inline bool isSkippedBeforeText(char c) {
  return c == ' ' || c == '\t' || c == ';' || c == '.' || c == ',';
}

// A square of the solver's board, always 8 by 8: a column letter a-h (in
// either case) and a row digit 1-8.
inline bool isSolverSquare(std::string_view square) {
  if (square.size() != 2) return false;
  char column = square[0];
  bool columnOk = (column >= 'a' && column <= 'h') || (column >= 'A' && column <= 'H');
  return columnOk && square[1] >= '1' && square[1] <= '8';
}

}  // namespace zelmo
