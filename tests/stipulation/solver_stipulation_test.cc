#include "stipulation/solver_stipulation.h"

#include <gtest/gtest.h>

namespace zelmo {
namespace {

// Each word as the solver answered it, given after "Forderung " in a file
// of its own: read and solved, or refused ("Forderung nicht bekannt",
// "Keine oder falsche Zahlenangabe", a missing square, "Zuviele Zuege in
// der Forderung").
TEST(SolverStipulation, ReadsWhatTheSolverReads) {
  const char* read[] = {"Ser-Ze4 25", "Ser-Ze425", "h#2.5", "ser-h#5", "semi-r#2", "hs#3", "=2", "h==2",
                        "#10", "r#3", "2->ser-h#4", "exact-h#2", "h#0", "reci-h#1", "pser-h#2", "h#499",
                        "#499", "ser-#998", "s#499", "ser-h=3", "h##2", "#=2", "hs=3", "H#2"};
  for (const char* word : read) EXPECT_TRUE(solverReadsStipulation(word)) << word;
  const char* refused[] = {"h=#2", "h=x#2", "ser-ze40", "semi-#2", "x#2", "dia#2", "(#2", "[#2", "{#10",
                           "=#2", "+#2", "ep#2", "z#2", "#2->", "0->#2", "hh#2", "phser-h#2", "ser-#0",
                           "h#499.5", "#500", "ser-#999", "Ser-Z 3", ""};
  for (const char* word : refused) EXPECT_FALSE(solverReadsStipulation(word)) << word;
}

}  // namespace
}  // namespace zelmo
