// The fairy piece names of the problem texts (German, Czech, English) and
// the solver's codes for them.
#pragma once

#include <cstddef>
#include <string_view>

namespace zelmo {

struct PieceNameRow {
  std::string_view name;
  std::string_view code;
  bool lowerCaseForm;  // matches the collected name with its ASCII letters lower-cased
};

extern const PieceNameRow PIECE_NAME_TABLE[];
extern const std::size_t PIECE_NAME_TABLE_SIZE;

// Names that the name collection cannot take whole (they hold a "/" or a
// blank that ends a name), taken whole when the text ends with them.
extern const PieceNameRow LONG_PIECE_NAME_TABLE[];
extern const std::size_t LONG_PIECE_NAME_TABLE_SIZE;

// The code for a collected name (the first row that matches), or an empty
// view when no row matches.
std::string_view lookUpPieceName(std::string_view name);
// The same by a scan of the whole table; the reference for tests.
std::string_view lookUpPieceNameByScan(std::string_view name);

}  // namespace zelmo
