// zelmo: converts a MORDEX problem file into a POPEYE input file.
#include <cstdio>
#include <string>
#include <vector>

#include "io/file_io.h"
#include "io/output_file.h"
#include "driver/run.h"
#ifdef _WIN32
#include "io/windows_system.h"
#endif

namespace {

int runWith(const std::vector<std::string>& arguments) {
  zelmo::handleInterrupts();
  zelmo::FileSink console;
  console.attach(stdout);
  zelmo::FileSink errors;
  errors.attach(stderr);
  return zelmo::runProgram(arguments, console, errors);
}

}  // namespace

#ifdef _WIN32
// The command line as Windows keeps it, in wide characters, so that any
// name opens whatever the ANSI code page; the program holds it in UTF-8.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(zelmo::utf8Name(argv[i]));
  return runWith(arguments);
}
#else
int main(int argc, char** argv) {
  return runWith(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
#endif
