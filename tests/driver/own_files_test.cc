#include "driver/own_files.h"

#include <gtest/gtest.h>

namespace zelmo {
namespace {

TEST(OwnFiles, TellsAPopeyeFileAndAReportByTheirFirstBytes) {
  struct Row {
    const char* start;
    bool solverInput;
  };
  const Row rows[] = {
      {"Anfangproblem\r\nProtokoll O.LST\r\n", true},
      {"anfangproblem  \nForderung #2", true},
      {"\xEF\xBB\xBF" "Anfangproblem\r\n", true},
      {"EndeProblem\r\n", true},  // what an empty input gives
      {"Anfangproblem", true},
      {" 8 8 0\r\n#2'Author\r\n", false},
      {"Bemerkung text\r\nAnfangproblem\r\n", false},
      {"Anfangproblemx\r\n", false},
      {"earlier", false},
  };
  for (const Row& row : rows) EXPECT_EQ(isSolverInputStart(row.start), row.solverInput) << row.start;

  EXPECT_TRUE(isReportStart("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                            "<meta name=\"generator\" content=\"zelmo\">\n<title>"));
  EXPECT_FALSE(isReportStart("<!DOCTYPE html>\n<html><head><title>My page</title>"));
  EXPECT_FALSE(isReportStart("<meta name=\"generator\" content=\"zelmo\">"));
}

TEST(OwnFiles, ReplacesOnlyWhatItWouldWrite) {
  MemoryFiles files;
  files.inputs["o.pyf"] = "Anfangproblem\r\nEndeProblem\r\n";
  files.inputs["coll.out"] = " 8 8 0\r\n#2\r\nKE1\r\nKE8\r\n";
  files.inputs["empty"] = "";
  files.inputs["r.html"] = "<!DOCTYPE html>\n<meta name=\"generator\" content=\"zelmo\">\n";
  EXPECT_EQ(replaceFault(files, "o.pyf", FileRole::output), "");
  EXPECT_EQ(replaceFault(files, "new.pyf", FileRole::output), "");
  EXPECT_EQ(replaceFault(files, "empty", FileRole::report), "");
  EXPECT_EQ(replaceFault(files, "r.html", FileRole::report), "");
  EXPECT_EQ(replaceFault(files, "coll.out", FileRole::output), NOT_A_SOLVER_FILE);
  EXPECT_EQ(replaceFault(files, "coll.out", FileRole::report), NOT_A_REPORT);
  // A report is no output, and an output no report.
  EXPECT_EQ(replaceFault(files, "r.html", FileRole::output), NOT_A_SOLVER_FILE);
  EXPECT_EQ(replaceFault(files, "o.pyf", FileRole::report), NOT_A_REPORT);
}

}  // namespace
}  // namespace zelmo
