// The frame both benchmark generators share: the arguments, the seed, and a
// collection of problems written to standard output in large writes and
// closed with the end-of-file mark.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace zelmo::bench {

// The info line of a record: the stipulation with its parameters, an
// apostrophe, then author, source and the two texts, comma-separated.
inline void appendInfoLine(std::string& out, std::string_view stipulation, std::string_view parameters,
                           std::string_view author, std::string_view source, std::string_view text3,
                           std::string_view text4) {
  for (std::string_view part : {stipulation, parameters, std::string_view("'"), author, std::string_view(","), source,
                                std::string_view(","), text3, std::string_view(","), text4, std::string_view("\r\n")})
    out += part;
}

// Writes `header`, then PROBLEMS problems by `writeProblem(out)`, to
// standard output; argv[2], when given, seeds `generator` instead of
// `seed`. Returns main's status.
template <typename WriteProblem>
int writeCollection(int argc, char** argv, const char* name, std::mt19937& generator, unsigned seed,
                    const std::string& header, WriteProblem writeProblem) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROBLEMS [SEED]\n", name);
    return 2;
  }
  long problems = std::atol(argv[1]);
  generator.seed(argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : seed);
  std::string out = header;
  for (long i = 0; i < problems; ++i) {
    writeProblem(out);
    if (out.size() > (1 << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  out += "\x1A";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace zelmo::bench
