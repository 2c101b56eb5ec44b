// Micro-benchmarks of the per-problem hot spots: the named-condition search
// (one plain search per name against the one-pass search), the piece name
// scan, and the conversion of one typical problem.
#include <benchmark/benchmark.h>

#include "conditions/name_search.h"
#include "driver/run.h"
#include "position/translate_piece.h"

namespace {

using namespace zelmo;

const char* const TEXTS[] = {
    " ",
    "KAMEL XC3 MADRASI",
    "AMAZONE AE1 KOENIGLICH; KAMEL XC3 XF6 NEUTRAL LD4 GRASHUEPFER-2 YH5 ANTICIRCE",
    "REVERSESEINSTEINSCHACH PATROUILLESCHACH 0.1... + 1.KD2 ZWEI LOESUNGEN, ERSTE VEROEFFENTLICHUNG",
};

void namesOneByOne(benchmark::State& state) {
  std::string_view text = TEXTS[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(findConditionNamesOneByOne(text));
}
BENCHMARK(namesOneByOne)->DenseRange(0, 3);

void namesOnePass(benchmark::State& state) {
  std::string_view text = TEXTS[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(findConditionNames(text));
}
BENCHMARK(namesOnePass)->DenseRange(0, 3);

void pieceNameScan(benchmark::State& state) {
  ProblemRecord record;
  record.problemText = TEXTS[2];
  HeldDiagnostics held;
  for (auto _ : state) {
    held.clear();
    benchmark::DoNotOptimize(translatePiece('Y', "H5", record, held));
  }
}
BENCHMARK(pieceNameScan);

// One typical problem, converted 1,000 times in one run so that setting up
// the run does not count; the time shown is per problem.
void typicalProblem(benchmark::State& state) {
  const std::string problem =
      " 8 8 0\r\nh#2*/C'A. Author,Some Source 1998,Kamel Xc3,Madrasi 0.1... + 1.Kd2\r\n"
      "KE1DD1VA1JB3XC3PA2PB2\r\nKE8PE7PD5SG8\r\nSolution: 1.Kd2!\r\n";
  constexpr int COPIES = 1000;
  std::string input;
  for (int i = 0; i < COPIES; ++i) input += problem;
  for (auto _ : state) benchmark::DoNotOptimize(runInMemory(input, {.outputName = "out.pyf"}));
  state.SetItemsProcessed(state.iterations() * COPIES);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(typicalProblem)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
