// The lock on a name on POSIX systems: a second run waits for the first,
// whatever the spelling, and no lock file stays behind.
#include "io/name_lock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "io/child_process.h"
#include "io/output_file.h"
#include "test_support.h"

namespace zelmo {
namespace {

using testing::namesIn;
using testing::scratchFolder;
using testing::writeFile;

// flock locks of two open files conflict within one process too, so the
// second taker runs on a thread of its own.
TEST(NameLock, ASecondTakerThroughALinkWaitsUntilTheFirstLetsGo) {
  for (bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "a file" : "a name that holds nothing");
    std::string folder = scratchFolder("lock");
    if (exists) writeFile(folder + "/o.pyf", "earlier\r\n");
    // The link's target is relative, so it is resolved in the link's own folder. In the second
    // round no o.pyf was written and the link dangles: both spellings must still come to one lock.
    ASSERT_EQ(symlink("o.pyf", (folder + "/link.pyf").c_str()), 0);
    NameLock first;
    std::string failure;
    ASSERT_TRUE(first.take(folder + "/o.pyf", {}, failure)) << failure;
    // Both flags are set on the taker's thread and read on this one, hence atomic. The thread has
    // a failure text of its own for the same reason.
    std::atomic<bool> waiting{false};
    std::atomic<bool> got{false};
    NameLock second;
    std::thread taker([&] {
      std::string secondFailure;
      got = second.take(folder + "/link.pyf", [&] { waiting = true; }, secondFailure);
    });
    // Polls for at most 500 times 10 ms, about 5 seconds, so a take that does not call back fails
    // the next check instead of hanging here.
    for (int i = 0; i < 500 && !waiting; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(waiting);
    // Gives a second take that called back but then went on without the lock time to show itself
    // in `got`.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(got);
    // Must come before join(): the taker is blocked inside take() until the first lock goes, so
    // joining first would hang the test.
    first.release();
    taker.join();
    EXPECT_TRUE(got);
    // The second holds the lock file under the name now (the first removed
    // its own on letting go): a third waits for it too.
    NameLock third;
    // This take runs on the test's own thread, so nothing but its callback can let the second go.
    // It works because take() calls back before it blocks.
    bool thirdWaited = false;
    EXPECT_TRUE(third.take(
        folder + "/o.pyf",
        [&] {
          thirdWaited = true;
          second.release();
        },
        failure))
        << failure;
    EXPECT_TRUE(thirdWaited);
    third.release();
    // With the last lock let go, no lock file is left; and where the name held nothing, locking it
    // has not made an o.pyf.
    EXPECT_EQ(namesIn(folder), exists ? "link.pyf o.pyf" : "link.pyf");
  }
}

TEST(NameLock, TwoLongNamesInOneFolderGetTwoLocks) {
  std::string folder = scratchFolder("longlocks");
  NameLock first;
  NameLock second;
  std::string failure;
  // The name is 250 + 4 = 254 bytes, one short of the usual limit of 255, so a lock name made by
  // adding a longer suffix would not fit. Whatever shortens it must keep these two names apart.
  ASSERT_TRUE(first.take(folder + "/" + std::string(250, 'a') + ".pyf", {}, failure)) << failure;
  bool waited = false;
  // Were it one lock, the second would wait: letting the first go ends that.
  ASSERT_TRUE(second.take(
      folder + "/" + std::string(250, 'b') + ".pyf",
      [&] {
        waited = true;
        first.release();
      },
      failure))
      << failure;
  EXPECT_FALSE(waited);
}

TEST(NameLock, EverySpellingOfOneFileGivesOneKey) {
  std::string folder = scratchFolder("keys");
  writeFile(folder + "/o.pyf", "earlier\r\n");
  // The folder has to exist: the system looks up "sub" before it applies the ".." in
  // "/sub/../o.pyf".
  mkdir((folder + "/sub").c_str(), 0755);
  ASSERT_EQ(symlink("o.pyf", (folder + "/link.pyf").c_str()), 0);
  // Seen from sub, "../new.pyf" is new.pyf in the scratch folder. Resolved against any other
  // folder, it would give another key.
  ASSERT_EQ(symlink("../new.pyf", (folder + "/sub/new-link.pyf").c_str()), 0);
  std::string file = lockKeyOf(folder + "/o.pyf");
  for (const char* spelling : {"/./o.pyf", "/sub/../o.pyf", "/link.pyf", "//o.pyf"})
    EXPECT_EQ(lockKeyOf(folder + spelling), file) << spelling;
  // No new.pyf is made in this test, so its key has to be found without a file to look at.
  std::string fresh = lockKeyOf(folder + "/new.pyf");
  for (const char* spelling : {"/sub/../new.pyf", "/sub/new-link.pyf"})
    EXPECT_EQ(lockKeyOf(folder + spelling), fresh) << spelling;
  // Guards the checks above, which a key that is the same for every name would pass as well.
  EXPECT_NE(file, fresh);
}

TEST(NameLock, ALinkThatLeadsRoundInACircleIsRefused) {
  std::string folder = scratchFolder("lockloop");
  ASSERT_EQ(symlink("b", (folder + "/a").c_str()), 0);
  ASSERT_EQ(symlink("a", (folder + "/b").c_str()), 0);
  NameLock lock;
  std::string failure;
  EXPECT_FALSE(lock.take(folder + "/a", {}, failure));
  EXPECT_EQ(failure, LINK_LOOP);
}

TEST(NameLock, InAFolderThatTakesNoNewFileTheFileItselfIsLocked) {
  // The child needs a plain user because root can add files to a folder whatever its mode bits
  // say.
  testing::PlainUser user;
  if (!testing::plainUser(user)) GTEST_SKIP() << "needs the user nobody to run as";
  std::string scratch = scratchFolder("lockshut");
  // Lets the other user pass through the scratch folder to reach the one inside it.
  chmod(scratch.c_str(), 0755);
  std::string folder = scratch + "/shut";
  mkdir(folder.c_str(), 0755);
  writeFile(folder + "/o.pyf", "earlier\r\n");
  chmod(folder.c_str(), 0555);
  std::string result = testing::inChild(
      [&] {
        // Expectations that fail in a child process would not reach the test program, so faults
        // are gathered as text and handed back; an empty text means none.
        testing::Faults faults;
        std::string failure;
        NameLock first;
        NameLock second;
        faults.check(first.take(folder + "/o.pyf", {}, failure), "first: " + failure);
        bool waited = false;
        faults.check(second.take(
                         folder + "/o.pyf",
                         [&] {
                           waited = true;
                           first.release();
                         },
                         failure),
                     "second: " + failure);
        faults.check(waited, "the second did not wait");
        // Here there is neither room for a lock file nor a file to lock in its place. take() is
        // still expected to succeed, and to make nothing.
        NameLock none;
        faults.check(none.take(folder + "/new.pyf", {}, failure), "a name that holds nothing: " + failure);
        faults.check(namesIn(folder) == "o.pyf", "made: " + namesIn(folder));
        return faults.text;
      },
      &user);
  // Without write permission on the folder, a run that is not root's could not delete o.pyf from
  // it.
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(result, "");
}

}  // namespace
}  // namespace zelmo
