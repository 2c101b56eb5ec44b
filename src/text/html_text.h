// Text made safe for an HTML page: whatever it holds shows as text and
// never changes the page's structure.
#pragma once

#include <string>
#include <string_view>

namespace zelmo {

// Appends bytes of the input (Windows-1250) as UTF-8 page text: the markup
// characters as references, control bytes as their visible symbols
// (U+2400 onwards), undefined bytes as U+FFFD. Safe in element text and in
// quoted attribute values.
void appendHtmlText(std::string& out, std::string_view windows1250);
// Appends UTF-8 text (the program's own, or a file name) with the markup
// characters escaped and control bytes as their visible symbols.
void appendHtmlUtf8(std::string& out, std::string_view utf8);
// Appends a file name as typed: UTF-8 when it is valid UTF-8, else bytes of
// the input's code page.
void appendHtmlName(std::string& out, std::string_view name);
bool isValidUtf8(std::string_view text);
// Appends a number in decimal digits, as page text and attribute values take it.
inline void appendNumber(std::string& out, long number) { out += std::to_string(number); }

}  // namespace zelmo
