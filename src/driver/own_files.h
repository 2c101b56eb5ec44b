// Which existing files a run may replace: only what it would write itself,
// so that a slip on the command line (names swapped, a report's name
// forgotten, one name too many) never destroys a file.
#pragma once

#include <string>
#include <string_view>

#include "io/file_set.h"

namespace zelmo {

enum class FileRole { output, report };

// Whether the bytes a file begins with are a POPEYE input file in German:
// its first line is "Anfangproblem", or, as zelmo writes a collection whose
// free text comes first or that holds no problem, remark lines and then
// "Anfangproblem" or "EndeProblem". `whole` tells that `start` is all of
// the file.
bool isSolverInputStart(std::string_view start, bool whole);
// Whether the bytes a file begins with are a report zelmo wrote.
bool isReportStart(std::string_view start);
// Whether the file's first line is "Anfangproblem".
bool beginsAsSolverInput(std::string_view start);

// Why `name` must not be replaced in its role, or empty: it holds a file
// that zelmo would not write there ("not a POPEYE file; not replaced (use
// --force to replace it)"), or it cannot be looked at (a link loop).
std::string replaceFault(FileSet& files, const std::string& name, FileRole role);

constexpr std::string_view NOT_A_SOLVER_FILE = "not a POPEYE file; not replaced (use --force to replace it)";
constexpr std::string_view NOT_A_REPORT = "not a zelmo report; not replaced (use --force to replace it)";
constexpr std::string_view INPUT_IS_SOLVER_FILE = "is a POPEYE input file, not a MORDEX problem file";

}  // namespace zelmo
