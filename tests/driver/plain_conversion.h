// The plain reference for the batching tests: the input read a line at a
// time and converted a problem at a time by the step table, on one thread,
// with no batch, no cut and no part of a line.
#pragma once

#include <string>
#include <string_view>

namespace zelmo::testing {

struct PlainRun {
  std::string outputFile;
  std::string console;  // without the echo of the names
  std::string report;   // when asked for
  std::string fault;    // the cause of a fault of the input, or empty
};
// As `zelmo [--report R] --options OPTIONS in.out OUTPUTNAME` would convert
// `input`, R being OUTPUTNAME and ".html".
PlainRun convertPlainly(std::string_view input, const std::string& outputName, const std::string& options,
                        bool withReport);

}  // namespace zelmo::testing
