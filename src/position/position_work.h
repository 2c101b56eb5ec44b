// Working storage of the position step, kept from one problem to the next
// by the caller only so that its memory is reused.
#pragma once

#include <string_view>
#include <vector>

#include "position/position_memo.h"

namespace zelmo {

// A byte string being built, written through a pointer: room() makes space
// for n more bytes and gives where they go, setEnd() says where they ended.
struct TextBuilder {
  std::vector<char> bytes;
  std::size_t size = 0;

  char* room(std::size_t n) {
    if (size + n > bytes.size()) bytes.resize(2 * (size + n));
    return bytes.data() + size;
  }
  void setEnd(const char* end) { size = static_cast<std::size_t>(end - bytes.data()); }
  std::string_view view() const { return {bytes.data(), size}; }
};

// A piece added to a line, kept for the listener until the line is
// written: its code (one or two bytes) and square as written.
struct HeldPiece {
  char code[2];
  unsigned char codeSize;
  char square[2];
  bool royal;
};

struct PositionWork {
  TextBuilder lines[3];  // the white, black and neutral lines being built, each keeping its first words
  std::vector<HeldPiece> held[3];  // their pieces, when a listener hears them
  PositionMemo memo;  // the problem's translations and classings
};

}  // namespace zelmo
