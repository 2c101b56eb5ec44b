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
  std::string digits = std::to_string(number < 0 ? -number : number);
  return (number < 0 ? "-" : " ") + digits + " ";
}

}  // namespace zelmo
