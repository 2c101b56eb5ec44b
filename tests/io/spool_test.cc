// Text put aside: in memory while small, in a temporary file past that.
#include "io/spool.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelmo {
namespace {

// The temporary files Windows' spool makes ("zel….tmp" in the user's
// temporary folder); none elsewhere, where the file has no name.
std::size_t spoolFilesLeft() {
  std::size_t count = 0;
#ifdef _WIN32
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("zel") && name.ends_with(".tmp")) ++count;
  }
#endif
  return count;
}

TEST(Spool, GivesBackWhatWasPutAsideSmallOrLarge) {
  std::size_t before = spoolFilesLeft();
  for (std::size_t total : {std::size_t(1000), std::size_t(3) << 20}) {
    std::string expected;
    MemorySink sink;
    {
      Spool spool;
      for (std::size_t i = 0; expected.size() < total; ++i) {
        std::string part = "part " + std::to_string(i) + std::string(i % 97, 'x') + "\n";
        expected += part;
        ASSERT_TRUE(spool.append(part)) << spool.failure();
      }
#ifdef _WIN32
      EXPECT_EQ(spoolFilesLeft(), before + (total > 1000 ? 1 : 0)) << "the file in the temporary folder";
#endif
      Output out(sink, FILE_LINE_END);
      ASSERT_TRUE(spool.copyTo(out)) << spool.failure();
      ASSERT_TRUE(out.flush());
      EXPECT_FALSE(spool.failed());
    }
    EXPECT_TRUE(testing::sameBytes(expected, sink.data)) << total << " bytes";
  }
  // The temporary file is gone with the spool.
  EXPECT_EQ(spoolFilesLeft(), before);
}

}  // namespace
}  // namespace zelmo
