// Helpers shared by the tests: byte-exact comparison with a readable diff,
// case files, and files in a scratch folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace zelmo::testing {

// Shows a byte string with CR, LF and non-ASCII bytes escaped.
std::string escaped(std::string_view bytes);
// Compares two byte strings; on a difference, lists the lines around the
// first differing line of both, escaped.
::testing::AssertionResult sameBytes(std::string_view expected, std::string_view actual);

// Joins lines, each followed by `lineEnd`.
std::string lines(const std::vector<std::string>& lines, std::string_view lineEnd = "\r\n");

// Turns the escapes \xHH, \r, \n, \t and \\ of a case file into bytes.
std::string unescape(std::string_view text);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);
// A fresh empty folder for one test.
std::string scratchFolder(const std::string& name);

}  // namespace zelmo::testing
