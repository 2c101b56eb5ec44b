// The input, standard input and output, and a look at what a name holds,
// on POSIX systems.
#include "io/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "io/child_process.h"
#include "io/output_file.h"
#include "test_support.h"

namespace zelmo {
namespace {

using testing::Faults;
using testing::inChild;
using testing::scratchFolder;
using testing::writeFile;

TEST(LookAtFile, TellsWhatANameHolds) {
  std::string folder = scratchFolder("look");
  writeFile(folder + "/empty.pyf", "");
  writeFile(folder + "/long.pyf", "abcdefgh");
  writeFile(folder + "/short.pyf", "ab");
  mkdir((folder + "/sub").c_str(), 0755);
  ASSERT_EQ(symlink("loop.pyf", (folder + "/loop.pyf").c_str()), 0);
  ASSERT_EQ(symlink("long.pyf", (folder + "/link.pyf").c_str()), 0);
  struct Case {
    std::string name;
    FileFound found;
    std::string start;
    std::string failure;
  };
  const Case cases[] = {
      {folder + "/missing.pyf", FileFound::none, "", ""},
      {folder + "/sub", FileFound::folder, "", ""},
      {"/dev/null", FileFound::notRegular, "", ""},
      {folder + "/empty.pyf", FileFound::empty, "", ""},
      {folder + "/long.pyf", FileFound::withBytes, "abcd", ""},
      {folder + "/link.pyf", FileFound::withBytes, "abcd", ""},
      {folder + "/short.pyf", FileFound::withBytes, "ab", ""},
      {folder + "/loop.pyf", FileFound::none, "", std::string(LINK_LOOP)},
      // told where the file is made, after the input's echo
      {folder + "/short.pyf/x", FileFound::none, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string start = "left over";
    std::string failure = "left over";
    EXPECT_EQ(lookAtFile(c.name, 4, start, failure), c.found);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(failure, c.failure);
  }
}

TEST(LookAtFile, AnUnreadableFileGivesTheSystemsText) {
  testing::PlainUser user;
  if (!testing::plainUser(user)) GTEST_SKIP() << "needs the user nobody to run as";
  std::string folder = scratchFolder("unreadable");
  chmod(folder.c_str(), 0755);
  writeFile(folder + "/o.pyf", "abc");
  chmod((folder + "/o.pyf").c_str(), 0);
  std::string result = inChild(
      [&] {
        std::string start;
        std::string failure;
        FileFound found = lookAtFile(folder + "/o.pyf", 4, start, failure);
        return found == FileFound::none && failure == "Permission denied" ? std::string() : "gave " + failure;
      },
      &user);
  EXPECT_EQ(result, "");
}

TEST(StandardStreams, InputAndOutputAreTheProcesssOwn) {
  std::string folder = scratchFolder("streams");
  writeFile(folder + "/in.out", "input bytes");
  std::string result = inChild([&] {
    Faults faults;
    int input = open((folder + "/in.out").c_str(), O_RDONLY);
    dup2(input, 0);
    FileSource source;
    source.attachStandardInput();
    char buffer[32];
    long count = source.read(buffer, sizeof buffer);
    faults.check(source.descriptor() == 0, "not descriptor 0");
    faults.check(count == 11 && std::string(buffer, 11) == "input bytes", "read " + std::to_string(count));

    int channel[2];
    if (pipe(channel) != 0 || dup2(channel[1], 1) < 0) return std::string("no pipe");
    close(channel[1]);
    StandardOutputSink sink;
    faults.check(sink.write("abc", 3) && sink.finish(), "write: " + sink.errorText());
    count = read(channel[0], buffer, sizeof buffer);
    faults.check(count == 3 && std::string(buffer, 3) == "abc", "wrote " + std::to_string(count));
    // Nobody reads any more: a broken pipe, not a signal.
    signal(SIGPIPE, SIG_IGN);
    close(channel[0]);
    faults.check(!sink.write("def", 3) && sink.errorText() == "Broken pipe", "error: " + sink.errorText());
    faults.check(!sink.finish(), "finished after a failure");
    return faults.text;
  });
  EXPECT_EQ(result, "");
}

}  // namespace
}  // namespace zelmo
