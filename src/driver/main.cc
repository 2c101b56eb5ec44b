// zelmo: converts a MORDEX problem file into a POPEYE input file.
#include <cstdio>
#include <string>
#include <vector>

#include "io/file_io.h"
#include "io/output_file.h"
#include "driver/run.h"

int main(int argc, char** argv) {
  zelmo::handleInterrupts();
  zelmo::FileSink console;
  console.attach(stdout);
  zelmo::FileSink errors;
  errors.attach(stderr);
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zelmo::runProgram(arguments, console, errors);
}
