#include "driver/own_files.h"

#include "text/bytes.h"

namespace zelmo {

namespace {

// Enough of a file to tell what it is: a collection's free text before its
// first problem is seldom longer.
constexpr std::size_t LOOK_BYTES = 1 << 20;
constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view REMARK = "Bemerkung ";
constexpr std::string_view REPORT_GENERATOR = "<meta name=\"generator\" content=\"zelmo\">";
constexpr std::size_t REPORT_HEAD_BYTES = 1024;

// The line at `at` without its line end and trailing blanks; `at` moves past
// it. `ended` tells whether a line end was found.
std::string_view nextLine(std::string_view text, std::size_t& at, bool& ended) {
  std::size_t end = text.find_first_of("\r\n", at);
  ended = end != std::string_view::npos;
  if (!ended) end = text.size();
  std::string_view line = text.substr(at, end - at);
  at = end;
  if (at < text.size() && text[at] == '\r') ++at;
  if (at < text.size() && text[at] == '\n') ++at;
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

bool isKeyword(std::string_view line, std::string_view keyword) {
  return upperAsciiCopy(line) == upperAsciiCopy(keyword);
}

std::string_view withoutByteOrderMark(std::string_view start) {
  if (start.substr(0, UTF8_BYTE_ORDER_MARK.size()) == UTF8_BYTE_ORDER_MARK)
    start.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
  return start;
}

}  // namespace

bool beginsAsSolverInput(std::string_view start) {
  std::size_t at = 0;
  bool ended = false;
  std::string_view first = nextLine(withoutByteOrderMark(start), at, ended);
  return isKeyword(first, "Anfangproblem");
}

bool isSolverInputStart(std::string_view start, bool whole) {
  start = withoutByteOrderMark(start);
  std::size_t at = 0;
  while (at < start.size()) {
    bool ended = false;
    std::string_view line = nextLine(start, at, ended);
    // A line cut by the end of what was read says nothing.
    if (!ended && !whole) return false;
    if (line.substr(0, REMARK.size()) == REMARK || line == "Bemerkung") continue;
    return isKeyword(line, "Anfangproblem") || isKeyword(line, "EndeProblem");
  }
  return false;
}

bool isReportStart(std::string_view start) {
  return start.substr(0, 15) == "<!DOCTYPE html>" &&
         start.substr(0, REPORT_HEAD_BYTES).find(REPORT_GENERATOR) != std::string_view::npos;
}

std::string replaceFault(FileSet& files, const std::string& name, FileRole role) {
  std::string start;
  std::string failure;
  switch (files.lookAt(name, LOOK_BYTES, start, failure)) {
    case FileFound::none: return failure;
    case FileFound::empty:
    case FileFound::notRegular:
    case FileFound::folder:  // refused when the file is made, in the system's words
      return {};
    case FileFound::withBytes: break;
  }
  if (role == FileRole::report) return isReportStart(start) ? std::string() : std::string(NOT_A_REPORT);
  bool whole = start.size() < LOOK_BYTES;
  return isSolverInputStart(start, whole) ? std::string() : std::string(NOT_A_SOLVER_FILE);
}

}  // namespace zelmo
