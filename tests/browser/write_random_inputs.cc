// Writes the test suite's random inputs (random_input.h) as files, for the
// page's test to convert in the browser and with the program.
// Usage: write_random_inputs COUNT SEED FOLDER (gives random1.out ...).
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "random_input.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  int count = std::atoi(argv[1]);
  std::mt19937 random(static_cast<std::mt19937::result_type>(std::atol(argv[2])));
  for (int i = 1; i <= count; ++i) {
    std::ofstream file(std::string(argv[3]) + "/random" + std::to_string(i) + ".out", std::ios::binary);
    file << zelmo::testing::randomInput(random);
    if (!file) return 1;
  }
  return 0;
}
