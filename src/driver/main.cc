// zelmo: converts a MORDEX problem file into a POPEYE input file.
#include <cstdio>

#include "driver/command_line.h"
#include "driver/file_io.h"
#include "driver/run.h"

int main(int argc, char** argv) {
  zelmo::FileSink console;
  console.attach(stdout);
  zelmo::FileSink errors;
  errors.attach(stderr);
  return zelmo::runCommandLine(zelmo::joinArguments(argc, argv), console, errors);
}
