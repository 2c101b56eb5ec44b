#include "driver/listing_name.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmo {
namespace {

namespace fs = std::filesystem;

// The separator the system puts between the folders of a path it resolves.
const std::string SEPARATOR(1, static_cast<char>(fs::path::preferred_separator));

// Runs in a scratch folder holding sub/, real/ and a link to real/ (none on
// Windows, where std::filesystem makes no links).
class ListingNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before = fs::current_path();
    folder = testing::scratchFolder("listing");
    fs::create_directories(fs::path(folder) / "sub");
    fs::create_directories(fs::path(folder) / "real");
#ifndef _WIN32
    fs::create_directory_symlink(fs::path(folder) / "real", fs::path(folder) / "sub" / "link");
#endif
    fs::current_path(fs::path(folder) / "sub");
    here = fs::canonical(".").string();
    up = fs::canonical("..").string();
  }
  void TearDown() override { fs::current_path(before); }
  fs::path before;
  std::string folder, here, up;
};

TEST_F(ListingNameTest, KeepsTheFolderAsTypedAndCutsTheFileName) {
  struct Row { const char* output; const char* listing; };
  std::vector<Row> rows = {
      {"out.pyf", "OUT.LST"},
      {"Out", "OUT.LST"},
      {"a.b.c", "A.LST"},
      {"/tmp/My.dir/res.pyf", "/tmp/My.dir/RES.LST"},
      {"x/out.pyf", "x/OUT.LST"},
      {"sub/.pyf", "sub/.LST"},
      // "./" names the folder it stands in
      {"./p.pyf", "P.LST"},
      {".//p.pyf", "P.LST"},
      {"././x/p.pyf", "x/P.LST"},
  };
#ifdef _WIN32
  // On Windows "\" and "/" both end a folder, and so does a drive's ":".
  rows.insert(rows.end(), {
      {"sub\\my.out.pyf", "sub\\MY.LST"},
      {"C:\\Problems\\Res.pyf", "C:\\Problems\\RES.LST"},
      {"C:out.pyf", "C:OUT.LST"},
      {"D:/x\\y/z.pyf", "D:/x\\y/Z.LST"},
      {".\\p.pyf", "P.LST"},
      {".\\./x\\p.pyf", "x\\P.LST"},
  });
#endif
  for (const Row& row : rows) {
    ListingName listing = listingNameOf(row.output);
    EXPECT_EQ(listing.text, row.listing) << row.output;
    EXPECT_FALSE(listing.withoutFolder) << row.output;
  }
}

TEST_F(ListingNameTest, ANameTheSolverWouldShortenGetsTheAbsoluteFolder) {
  EXPECT_EQ(listingNameOf("../p.pyf").text, up + SEPARATOR + "P.LST");
  EXPECT_EQ(listingNameOf("./../p.pyf").text, up + SEPARATOR + "P.LST");
  EXPECT_EQ(listingNameOf("..out").text, here + SEPARATOR + ".LST");
  EXPECT_EQ(listingNameOf(";x.pyf").text, here + SEPARATOR + ";X.LST");
#ifdef _WIN32
  EXPECT_EQ(listingNameOf("..\\p.pyf").text, up + SEPARATOR + "P.LST");
#endif
  EXPECT_FALSE(listingNameOf("../p.pyf").withoutFolder);
}

TEST_F(ListingNameTest, TheAbsoluteFolderIsTheOneALinkLeadsTo) {
#ifdef _WIN32
  GTEST_SKIP() << "std::filesystem makes no symbolic links on Windows";
#endif
  // Links are resolved, as the system opens the file through them.
  EXPECT_EQ(listingNameOf("../sub/link/p.pyf").text, fs::canonical("../real").string() + "/P.LST");
}

TEST_F(ListingNameTest, ANameThatStillDoesNotFitLosesItsFolder) {
  std::string deep(300, 'd');
  struct Row { std::string output; const char* listing; };
  const Row rows[] = {
      {"\tp.pyf", "P.LST"},            // the absolute name would hold a tab
      {"a\x01" "b.pyf", "A_B.LST"},    // a control byte
      {deep + "/p.pyf", "P.LST"},      // too long for the solver
      {deep + "/.pyf", "ZELMO.LST"},   // and nothing left of the name
      {"./../missing/p.pyf", "P.LST"}, // a folder that cannot be resolved
  };
  for (const Row& row : rows) {
    ListingName listing = listingNameOf(row.output);
    EXPECT_EQ(listing.text, row.listing) << testing::escaped(row.output);
    EXPECT_TRUE(listing.withoutFolder) << testing::escaped(row.output);
  }
  EXPECT_EQ(listingNameOf(std::string(300, 'n')).text, std::string(251, 'N') + ".LST");
}

TEST_F(ListingNameTest, TheConsoleSaysWhenTheFolderIsLeftOut) {
  testing::StepRun step;
  nameListingFile(step.run, "\tp.pyf");
  EXPECT_EQ(step.run.listingName, "P.LST");
  EXPECT_EQ(step.consoleText(), " - listing file named without its folder: P.LST\n");
  testing::StepRun plain;
  nameListingFile(plain.run, "out.pyf");
  EXPECT_EQ(plain.consoleText(), "");
}

TEST_F(ListingNameTest, TheListingIsNeverTheFileItIsNamedAfter) {
  struct Row { const char* output; const char* listing; };
  const Row rows[] = {
      {"P.LST", "P-LISTING.LST"},
      {"p.lst", "P-LISTING.LST"},
      {"./x/p.Lst", "x/P-LISTING.LST"},
      {"p.lst.pyf", "P.LST"},
      {"p.lst2", "P.LST"},
  };
  for (const Row& row : rows) EXPECT_EQ(listingNameOf(row.output).text, row.listing) << row.output;
  // Nor the input or the report.
  EXPECT_EQ(listingNameOf("in.pyf", {"IN.LST", ""}).text, "IN-LISTING.LST");
  EXPECT_EQ(listingNameOf("o.pyf", {"in.out", "./o.lst"}).text, "O-LISTING.LST");
  EXPECT_EQ(listingNameOf("o.pyf", {"in.out", "o.html"}).text, "O.LST");
  testing::StepRun step;
  nameListingFile(step.run, "P.LST");
  EXPECT_EQ(step.consoleText(), " - listing file named apart from the output: P-LISTING.LST\n");
}

}  // namespace
}  // namespace zelmo
