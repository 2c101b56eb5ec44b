#include "text/bytes.h"

namespace zelmo {

void makeUpperAscii(std::string& text) { copyUpperAscii(text.data(), text.data(), text.size()); }

void makeLowerAscii(std::string& text) {
  for (char& c : text) c = lowerAscii(c);
}

std::string upperAsciiCopy(std::string_view text) {
  std::string copy(text);
  makeUpperAscii(copy);
  return copy;
}

std::string lowerAsciiCopy(std::string_view text) {
  std::string copy(text);
  makeLowerAscii(copy);
  return copy;
}

std::string consoleNumber(long number) {
  // The magnitude as unsigned, so that the most negative number has one.
  unsigned long magnitude =
      number < 0 ? 0ul - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
  return (number < 0 ? "-" : " ") + std::to_string(magnitude) + " ";
}

}  // namespace zelmo
