#include <vector>

#include "output_checks.h"

namespace zelmo::testing {

std::vector<std::string> inputLines(std::string_view input) {
  // A 0x1A followed only by line-end bytes is no text.
  std::size_t mark = input.find_last_of('\x1A');
  std::string bytes(input);
  if (mark != std::string_view::npos &&
      input.find_first_not_of("\r\n", mark + 1) == std::string_view::npos)
    bytes.erase(mark, 1);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

namespace {

std::string wrapped(std::string_view line) {
  std::string lines;
  for (std::size_t at = 0; at < line.size(); at += 64) {
    lines += "Bemerkung ";
    if (at > 0) lines += "\\ ";
    lines += line.substr(at, 64);
    lines += "\r\n";
  }
  return lines;
}

}  // namespace

std::string checkOutput(std::string_view input, std::string_view output, bool completed) {
  for (std::size_t i = 0; i < output.size(); ++i) {
    if (output[i] == '\r' && (i + 1 >= output.size() || output[i + 1] != '\n'))
      return "a CR without LF at byte " + std::to_string(i);
    if (output[i] == '\n' && (i == 0 || output[i - 1] != '\r'))
      return "a LF without CR at byte " + std::to_string(i);
  }
  if (!output.empty() && !output.ends_with("\r\n")) return "the last line has no CR LF";
  if (completed && !(output == "EndeProblem\r\n" || output.ends_with("\r\nEndeProblem\r\n")))
    return "a completed run does not end with EndeProblem";

  // Each line in order, found as whole lines after the one before.
  std::string text = "\r\n" + std::string(output);
  std::size_t from = 0;
  for (const std::string& line : inputLines(input)) {
    if (line.empty()) continue;
    std::string whole = "\r\nBemerkung " + line + "\r\n";
    std::string cut = "\r\n" + wrapped(line);
    std::size_t atWhole = text.find(whole, from);
    std::size_t atCut = text.find(cut, from);
    std::size_t endWhole = atWhole == std::string::npos ? std::string::npos : atWhole + whole.size() - 2;
    std::size_t endCut = atCut == std::string::npos ? std::string::npos : atCut + cut.size() - 2;
    std::size_t end = std::min(endWhole, endCut);
    if (end == std::string::npos) return "input line lost: " + line.substr(0, 80);
    from = end;
  }
  return {};
}

}  // namespace zelmo::testing
