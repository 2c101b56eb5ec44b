#include "random_input.h"

#include <iterator>

namespace zelmo::testing {

namespace {

std::string randomLine(std::mt19937& random) {
  static const char* const SHAPES[] = {" 8 8 0", "10 8 1", " 110 3", " 6 6 0", " 8 8 0 ", " 8 8 4",
                                       "h#2*/ZXE4E5@(G)D'A,B,KAMEL XA1,0.1... + 1.KD2",
                                       "KE1XA1AB2", "KE8XA1-E4", "#2/C3M^9@(I", "!!! Unknown stipulation"};
  std::string line;
  switch (random() % 5) {
    case 0: line = SHAPES[random() % std::size(SHAPES)]; break;
    case 1: break;  // empty
    default: {
      std::size_t length = random() % 301;
      bool anyByte = random() % 3 == 0;
      for (std::size_t i = 0; i < length; ++i) {
        char c = anyByte ? static_cast<char>(random() % 256) : static_cast<char>(' ' + random() % 95);
        line += c;
      }
    }
  }
  return line;
}

}  // namespace

std::string randomInput(std::mt19937& random) {
  static const char* const LINE_ENDS[] = {"\r\n", "\n", "\r"};
  std::string input;
  int lines = static_cast<int>(random() % 30);
  std::size_t style = random() % 4;  // 3: mixed
  // An end-of-file mark, with line ends after it, inside the input (where
  // it is text) or at its end (where it ends the input).
  auto mark = [&] {
    input += '\x1A';
    for (int ends = static_cast<int>(random() % 4); ends > 0; --ends) input += LINE_ENDS[random() % 3];
  };
  for (int i = 0; i < lines; ++i) {
    input += randomLine(random);
    if (random() % 40 == 0) mark();
    input += LINE_ENDS[style < 3 ? style : random() % 3];
  }
  if (random() % 2 == 0 && !input.empty()) input.pop_back();  // no end on the last line
  if (random() % 8 == 0) mark();
  return input;
}

}  // namespace zelmo::testing
