#include "text/bytes.h"

namespace zelmo {

std::size_t findFirst(std::string_view text, std::string_view what) {
  std::size_t at = text.find(what);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::size_t findFirst(std::string_view text, char what) {
  std::size_t at = text.find(what);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string_view part(std::string_view text, std::size_t position, std::size_t count) {
  if (position == 0 || position > text.size()) return {};
  return text.substr(position - 1, count);
}

std::string_view rest(std::string_view text, std::size_t position) {
  if (position == 0 || position > text.size()) return {};
  return text.substr(position - 1);
}

std::string_view head(std::string_view text, std::size_t count) { return text.substr(0, count); }

void makeUpperAscii(std::string& text) {
  for (char& c : text) c = upperAscii(c);
}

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
