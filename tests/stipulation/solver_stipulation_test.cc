#include "stipulation/solver_stipulation.h"

#include <gtest/gtest.h>

#include "output_checks.h"

namespace zelmo {
namespace {

struct SolverAnswer {
  const char* stipulation;  // the text after "Forderung "
  SolverReading reading;
};

constexpr SolverReading PLAYED = SolverReading::played;
constexpr SolverReading MISREAD = SolverReading::misread;
constexpr SolverReading FATAL = SolverReading::fatal;

// The solver's own answers, each found by running it on the stipulation:
// solved (or refused only for its position), refused ("Forderung nicht
// bekannt", "Keine oder falsche Zahlenangabe", "Forderung wird nicht
// unterstuetzt"), skipped ("Zuviele Zuege in der Forderung"), or crashed.
const SolverAnswer SOLVER_ANSWERS[] = {
    // every play form
    {"ser-reci-h#2", PLAYED}, {"ser-hs#2", PLAYED}, {"ser-h#2", PLAYED}, {"ser-s#2", PLAYED},
    {"ser-r#2", PLAYED}, {"ser-#2", PLAYED}, {"phser-r#2", PLAYED}, {"phser-s#2", PLAYED},
    {"phser-#2", PLAYED}, {"pser-hs#2", PLAYED}, {"pser-h#2", PLAYED}, {"pser-r#2", PLAYED},
    {"pser-s#2", PLAYED}, {"pser-#2", PLAYED}, {"reci-h#2", PLAYED}, {"dia2", PLAYED},
    {"a=>b2", PLAYED}, {"hs#2", PLAYED}, {"hr#2", PLAYED}, {"h#2", PLAYED},
    {"semi-r#2", PLAYED}, {"s#2", PLAYED}, {"r#2", PLAYED}, {"#2", PLAYED},
    // every goal
    {"h##!2", PLAYED}, {"h##2", PLAYED}, {"h#=2", PLAYED}, {"h==2", PLAYED}, {"h!=2", PLAYED},
    {"h=2", PLAYED}, {"hze42", PLAYED}, {"h+2", PLAYED}, {"hx2", PLAYED}, {"h%2", PLAYED},
    {"hep2", PLAYED}, {"hctr2", PLAYED}, {"hct2", PLAYED}, {"h<>r2", PLAYED}, {"h<>2", PLAYED},
    {"h002", PLAYED}, {"h~2", PLAYED}, {"hdia2", PLAYED}, {"ha=>b2", PLAYED}, {"hc812", PLAYED},
    {"hke42", PLAYED}, {"h!#2", PLAYED},
    // counts: a help play from 0 and with ".5"; what follows a count is ignored
    {"h#0", PLAYED}, {"h#0.5", PLAYED}, {"h#2.5", PLAYED}, {"h#2.7", PLAYED}, {"#2.5", PLAYED},
    {"#2xyz", PLAYED}, {"#+3", PLAYED}, {"ser-#2.5", PLAYED}, {"ser-h#3.5", PLAYED}, {"dia0", PLAYED},
    {"hs#0.5", PLAYED},
    // "exact-", introductory moves, letters of either case, reciprocal goals
    {"2->ser-#2", PLAYED}, {"exact-h#3", PLAYED}, {"exact-#3", PLAYED}, {"2->exact-#3", PLAYED},
    {"exact-2->#3", PLAYED}, {"+2->#2", PLAYED}, {"1->hx0#5", PLAYED}, {"2->3->#2", PLAYED},
    {"SER-H#3", PLAYED}, {"H#2", PLAYED}, {"Hs#3", PLAYED}, {"ser-ze425", PLAYED},
    {"reci-h(=)#2", PLAYED}, {"reci-h(ze4)#2", PLAYED}, {"ser-reci-h(x)#2", PLAYED},
    // the count as the next word
    {"Ser-Ze4 25", PLAYED}, {"Ser-Ze4 05", PLAYED}, {"# 2", PLAYED}, {"h# 2.5", PLAYED}, {"dia 2", PLAYED},
    // the longest plays solved, and the shortest skipped as too long
    {"#499", PLAYED}, {"#500", MISREAD}, {"x500", PLAYED}, {"s#499", PLAYED}, {"s#500", MISREAD},
    {"r#498", PLAYED}, {"r#499", MISREAD}, {"semi-r#499", PLAYED}, {"semi-r#500", MISREAD},
    {"h#499", PLAYED}, {"h#498.5", PLAYED}, {"h#499.5", MISREAD}, {"hr#498", PLAYED}, {"hr#499", MISREAD},
    {"hr#497.5", PLAYED}, {"hr#498.5", MISREAD}, {"dia499.5", PLAYED}, {"dia500", MISREAD},
    {"a=>b500", MISREAD}, {"ser-#998", PLAYED}, {"ser-#999", MISREAD}, {"ser-x999", PLAYED},
    {"ser-h#997", PLAYED}, {"ser-h#998", MISREAD}, {"ser-r#995", PLAYED}, {"ser-r#996", MISREAD},
    {"ser-hs#996", PLAYED}, {"ser-hs#997", MISREAD}, {"pser-#998", PLAYED}, {"pser-#999", MISREAD},
    {"pser-r#995", PLAYED}, {"pser-r#996", MISREAD}, {"phser-#998.5", PLAYED}, {"phser-r#995", PLAYED},
    {"phser-r#996", MISREAD}, {"reci-h(#)x499", PLAYED}, {"1->reci-h(#)x499", PLAYED},
    {"1->reci-h(x)#499", MISREAD}, {"2->ser-#997", MISREAD}, {"5->h#497", MISREAD}, {"997->#1", PLAYED},
    {"998->#1", MISREAD}, {"999->h#0", PLAYED}, {"999->phser-r##0.5", PLAYED},
    // refused
    {"semi-#2", MISREAD}, {"x#2", MISREAD}, {"dia#2", MISREAD}, {"(#2", MISREAD}, {"[#2", MISREAD},
    {"{#10", MISREAD}, {"=#2", MISREAD}, {"+#2", MISREAD}, {"ep#2", MISREAD}, {"z#2", MISREAD},
    {"#2->", MISREAD}, {"0->#2", MISREAD}, {"hh#2", MISREAD}, {"phser-h#2", MISREAD},
    {"intro-ser-#2", MISREAD}, {"h-exact#2", MISREAD}, {"exact-exact-#2", MISREAD}, {"foo2", MISREAD},
    {"ser-#0", MISREAD}, {"#0", MISREAD}, {"#x", MISREAD}, {"#-1", MISREAD}, {"hz", MISREAD},
    {"hk1", MISREAD}, {"hze9", MISREAD}, {"ser-z 3", MISREAD}, {"reci-h#0.5", MISREAD},
    {"reci-h(#2", MISREAD}, {"reci-h()#2", MISREAD}, {"reci-h#)#2", MISREAD}, {"reci-h(z)#2", MISREAD},
    {"Ser-Ze4 0", MISREAD}, {"Ser-Ze40", MISREAD}, {"Ser-Ze4 00", MISREAD}, {"Ser-Ze4", MISREAD},
    {"2x->#2", MISREAD}, {"x->#2", MISREAD},
    // read, but the next word is refused as input of its own
    {"#2 5", MISREAD},
    // crashed
    {"hs#0", FATAL}, {"hrx0", FATAL}, {"phser-#0", FATAL}, {"phser-s#0", FATAL}, {"phser-r#0", FATAL},
    {"pser-h#0", FATAL}, {"reci-h#0", FATAL}, {"hsx0#5", FATAL}, {"1->hsx0#5", FATAL}, {"#9999", FATAL},
    {"h#99999", FATAL}, {"ser-#99999", FATAL}, {"99999->#2", FATAL}, {"-1->#2", FATAL},
};

TEST(SolverStipulation, ReadsEveryStipulationAsTheSolverDoes) {
  for (const SolverAnswer& answer : SOLVER_ANSWERS)
    EXPECT_EQ(readAsSolver(answer.stipulation), answer.reading) << answer.stipulation;
}

// The solver skips #1000 as too long but crashes on #9999: every move
// number of four digits or more is taken as one it may crash on.
TEST(SolverStipulation, TakesEveryNumberOfFourDigitsAsFatal) {
  for (const char* stipulation : {"#1000", "ser-h#1000", "1000->#2", "h# 1000", "#4294967295"})
    EXPECT_EQ(readAsSolver(stipulation), FATAL) << stipulation;
  EXPECT_EQ(readAsSolver("#4294967296"), MISREAD);  // past what the solver reads as a number
}

// The check every test conversion goes through holds each "Forderung "
// line to the same reading: a stipulation the solver does not solve must
// follow the warning, one it solves must not, and none may crash it.
TEST(SolverStipulation, TheOutputCheckHoldsEveryStipulationToIt) {
  const std::string opening = "Anfangproblem\r\nProtokoll OUT.LST\r\n\r\n";
  const std::string warning =
      "Bemerkung !!!varovani - POPEYE does not know this stipulation and will skip the problem\r\n";
  auto check = [&](const std::string& lines) { return testing::checkSolverReading(opening + lines + "EndeProblem\r\n"); };
  EXPECT_EQ(check("Forderung ser-h#3\r\n"), "");
  EXPECT_EQ(check(warning + "Forderung semi-#2\r\n"), "");
  EXPECT_EQ(check(warning + "Forderung #500\r\n"), "");
  EXPECT_NE(check("Forderung semi-#2\r\n"), "");
  EXPECT_NE(check("Forderung Ser-Ze4 0\r\n"), "");
  EXPECT_NE(check(warning + "Forderung h#2\r\n"), "");
  EXPECT_NE(check(warning + "Forderung hsx0#5\r\n"), "");
}

}  // namespace
}  // namespace zelmo
