// The output file on POSIX systems: the earlier file kept aside and put
// back, signals before and during the commit, links that lead round in a
// circle, folders that take no new file, and the owner a file keeps.
#include "io/output_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "io/child_process.h"
#include "io/name_lock.h"
#include "test_support.h"

namespace zelmo {
namespace {

using testing::Faults;
using testing::inChild;
using testing::namesIn;
using testing::PlainUser;
using testing::readFile;
using testing::scratchFolder;
using testing::writeFile;

// Uses stat, not lstat: for a link, the result describes the file it leads to.
struct stat statOf(const std::string& name) {
  struct stat info {};
  stat(name.c_str(), &info);
  return info;
}

// An output for `name` with `bytes` written and finished, ready to be put
// in place; null with `failure` set.
std::unique_ptr<OutputFile> finished(const std::string& name, std::string_view bytes, std::string& failure,
                                     OutputRules rules = {}) {
  auto output = std::make_unique<OutputFile>();
  if (!output->create(name, rules, failure)) return nullptr;
  // create() reports through `failure`, but write() and finish() through errorText(). That text is
  // copied out because the output is destroyed when null is returned.
  if (!output->write(bytes.data(), bytes.size()) || !output->finish()) {
    failure = output->errorText();
    return nullptr;
  }
  return output;
}

// Gives the form that namesIn() returns, sorted and with one space between names: {"o.pyf",
// "link.pyf"} becomes "link.pyf o.pyf". The names are taken by value, so the caller's order stays.
std::string sortedNames(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  std::string list;
  for (const auto& name : names) list += (list.empty() ? "" : " ") + name;
  return list;
}

TEST(OutputFile, TheEarlierFileKeptAsideComesBackOrGoes) {
  struct Case {
    const char* what;
    bool held;         // the name held a file
    bool throughLink;  // the output is named by a link to it
    bool longName;     // the file's name is 254 bytes long
    bool restored;     // restore(), else settle()
  };
  const Case cases[] = {
      {"a file, restored", true, false, false, true},
      {"nothing, restored", false, false, false, true},
      {"a file through a link, restored", true, true, false, true},
      {"a file with a name of 254 bytes, restored", true, false, true, true},
      {"a file, settled", true, false, false, false},
      {"nothing, settled", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string folder = scratchFolder("kept");
    // 250 + 4 = 254 bytes, so a temporary or kept name made by adding more than one byte would
    // pass the usual limit of 255.
    std::string base = c.longName ? std::string(250, 'n') + ".pyf" : "o.pyf";
    std::string file = folder + "/" + base;
    std::vector<std::string> names;
    // Filled in just for the cases that held a file; the inode check at the end is reached by no
    // others.
    struct stat before {};
    if (c.held) {
      writeFile(file, "earlier\r\n");
      ASSERT_EQ(chmod(file.c_str(), 0640), 0);
      before = statOf(file);
    }
    // The name is missing at the end in one case: it held nothing and was restored.
    if (c.held || !c.restored) names.push_back(base);
    std::string name = file;
    if (c.throughLink) {
      name = folder + "/link.pyf";
      ASSERT_EQ(symlink(base.c_str(), name.c_str()), 0);
      names.push_back("link.pyf");
    }
    std::string failure;
    auto output = finished(name, "new\r\n", failure);
    ASSERT_NE(output, nullptr) << failure;
    // Has to come before commit(), which puts the new bytes under the name; after that the earlier
    // file is no longer there to be kept.
    ASSERT_TRUE(output->keepEarlier()) << output->errorText();
    ASSERT_TRUE(output->commit()) << output->errorText();
    // Read by the file's own name even when the output was named by the link. Had commit()
    // replaced the link itself, this would still show the earlier bytes.
    EXPECT_EQ(readFile(file), "new\r\n");
    if (c.restored) {
      ASSERT_TRUE(output->restore()) << output->errorText();
    } else {
      output->settle();
    }
    // The destructor runs before the folder is listed, so a file it leaves behind, or one it
    // wrongly removes, shows up in the names.
    output.reset();
    EXPECT_EQ(namesIn(folder), sortedNames(names));
    // The name holds nothing again, so there is no file to read or stat.
    if (!c.held && c.restored) continue;
    EXPECT_EQ(readFile(file), c.restored ? "earlier\r\n" : "new\r\n");
    struct stat after = statOf(file);
    if (c.held) {
      // Holds after settle() too: the new file must have taken on the earlier one's 0640.
      EXPECT_EQ(after.st_mode & 07777, 0640u);
    }
    // The earlier file itself comes back, not a copy of it.
    if (c.restored) {
      EXPECT_EQ(after.st_ino, before.st_ino);
    }
  }
}

// Writes two outputs (a file and its report) to the point of the commit:
// written, finished, the earlier files kept aside, the names locked.
std::string twoOutputsReady(const std::string& folder, std::unique_ptr<OutputFile> outputs[2], NameLock locks[2]) {
  // Both tests call this function inside the child, so what it changes in the process does not
  // reach the test program.
  handleInterrupts();
  Faults faults;
  const char* names[] = {"/o.pyf", "/o.html"};
  for (int i = 0; i < 2; ++i) {
    std::string failure;
    // The name is locked before its output is created, so the earlier file is looked at and kept
    // under the lock.
    faults.check(locks[i].take(folder + names[i], {}, failure), "lock: " + failure);
    outputs[i] = finished(folder + names[i], "new\r\n", failure);
    // finished() may have returned null, so the pointer is tested before keepEarlier() is called
    // on it.
    faults.check(outputs[i] && outputs[i]->keepEarlier(), "output: " + failure);
  }
  return faults.text;
}

TEST(OutputFile, ASignalBeforeTheCommitLeavesTheNamesAsTheyWere) {
  std::string folder = scratchFolder("signal");
  writeFile(folder + "/o.pyf", "earlier\r\n");
  writeFile(folder + "/o.html", "earlier\r\n");
  std::string result = inChild([&] {
    std::unique_ptr<OutputFile> outputs[2];
    NameLock locks[2];
    std::string faults = twoOutputsReady(folder, outputs, locks);
    // Each name: its file, a temporary file, a kept file and a lock file.
    std::string names = namesIn(folder);
    // Two names with four files each make 8 entries, and 8 entries joined by single spaces hold 7
    // spaces.
    if (std::count(names.begin(), names.end(), ' ') != 7) faults += "made: " + names;
    if (!faults.empty()) return faults;
    // Expected not to return. If it does, the text below becomes the result and the status check
    // fails.
    raise(SIGTERM);
    return std::string("the signal did not end the run");
  });
  // 143 is 128 + 15, the usual exit status for a run ended by SIGTERM.
  EXPECT_EQ(result, "status 143");
  // The run ended inside raise(), so the destructors of the child's local outputs and locks did
  // not do this: the temporary, kept and lock files went as part of handling the signal.
  EXPECT_EQ(namesIn(folder), "o.html o.pyf");
  EXPECT_EQ(readFile(folder + "/o.pyf"), "earlier\r\n");
  EXPECT_EQ(readFile(folder + "/o.html"), "earlier\r\n");
}

TEST(OutputFile, ASignalWhileHeldEndsTheRunWhenReleased) {
  std::string folder = scratchFolder("held");
  // Only o.pyf exists beforehand, so the two commits cover one name that held a file and one that
  // held nothing.
  writeFile(folder + "/o.pyf", "earlier\r\n");
  std::string result = inChild([&] {
    std::unique_ptr<OutputFile> outputs[2];
    NameLock locks[2];
    std::string faults = twoOutputsReady(folder, outputs, locks);
    if (!faults.empty()) return faults;
    holdInterrupts();
    // Held twice but released once below: holds do not add up, and a single release has to let the
    // signal through.
    holdInterrupts();
    raise(SIGTERM);
    // This is the stretch the hold protects: a run ended between the two commits would leave a new
    // o.pyf without its new report.
    for (auto& output : outputs)
      if (!output->commit()) return "commit: " + output->errorText();
    for (auto& output : outputs) output->settle();
    // The locks go before the signal is let through, while the run can still clean up in its
    // normal order.
    for (auto& lock : locks) lock.release();
    // The pending SIGTERM takes effect here, so the line after it is reached only if the signal
    // was lost.
    releaseInterrupts();
    return std::string("the held signal was lost");
  });
  EXPECT_EQ(result, "status 143");
  EXPECT_EQ(namesIn(folder), "o.html o.pyf");
  // A signal that came during the commit ends the run afterwards but does not undo it: both names
  // hold the new bytes.
  EXPECT_EQ(readFile(folder + "/o.pyf"), "new\r\n");
  EXPECT_EQ(readFile(folder + "/o.html"), "new\r\n");
}

TEST(OutputFile, ALinkThatLeadsRoundInACircleIsRefused) {
  std::string folder = scratchFolder("loop");
  // A failed ASSERT leaves just this lambda; the test goes on with the failure recorded.
  auto link = [&](const std::string& to, const std::string& name) {
    ASSERT_EQ(symlink(to.c_str(), (folder + "/" + name).c_str()), 0);
  };
  link("b", "a");
  link("a", "b");
  // Makes chain0 to chain40, each leading to the next, and the last to chain41, which does not
  // exist. These 41 links are one more than the 40 Linux follows in a lookup, so a chain that is
  // no circle is refused with the same text.
  for (int i = 0; i < 41; ++i) link("chain" + std::to_string(i + 1), "chain" + std::to_string(i));
  std::string before = namesIn(folder);
  // The third name has the circle in its folder part, not in its last part.
  for (const char* name : {"a", "chain0", "a/o.pyf"}) {
    SCOPED_TRACE(name);
    OutputFile output;
    std::string failure;
    EXPECT_FALSE(output.create(folder + "/" + name, {}, failure));
    EXPECT_EQ(failure, LINK_LOOP);
  }
  // A refused create() must not leave a temporary file behind.
  EXPECT_EQ(namesIn(folder), before);
}

// A file in a folder that does not let the plain user replace it by a
// rename: a read-only folder, or a sticky folder and another's file. The
// user's temporary folder is `temporary`.
struct ShutFolder {
  PlainUser user;
  std::string folder;
  std::string file;
  std::string temporary;
};

// At 41 bytes against the 5 of "new\r\n", it shows whether a write in place also cuts the file:
// otherwise a tail of the old bytes would remain.
constexpr std::string_view EARLIER = "earlier bytes, longer than the new ones\r\n";

// False (and the test skipped) where the case cannot be set up.
bool setUpShutFolder(bool sticky, ShutFolder& shut) {
  if (!testing::plainUser(shut.user)) return false;
  // The sticky case needs a file owned by someone other than the user who writes, and root to set
  // that up. The read-only case has no such need.
  if (sticky && geteuid() != 0) return false;
  std::string scratch = scratchFolder(sticky ? "sticky" : "readonly");
  chmod(scratch.c_str(), 0755);
  shut.folder = scratch + "/shut";
  shut.file = shut.folder + "/o.pyf";
  shut.temporary = scratch + "/tmp";
  mkdir(shut.folder.c_str(), 0755);
  mkdir(shut.temporary.c_str(), 0700);
  writeFile(shut.file, EARLIER);
  // Lets the plain user write to the file even when root owns it, so what the folder refuses is
  // the replacing, not the writing.
  chmod(shut.file.c_str(), 0666);
  // The sticky folder's file stays root's; the read-only folder's is the user's.
  bool chowned = chown(shut.temporary.c_str(), shut.user.uid, shut.user.gid) == 0 &&
                 (sticky || chown(shut.file.c_str(), shut.user.uid, shut.user.gid) == 0);
  // The folder's mode is set last, since the file had to be made in it first. 0555 takes no new
  // names; 01777 takes them, but lets only the owner of a file or of the folder, or root, rename
  // over or delete that file.
  return chowned && chmod(shut.folder.c_str(), sticky ? 01777 : 0555) == 0;
}

// Gives the folder's owner write permission again and drops the sticky bit, so that its contents
// can be deleted.
void tearDownShutFolder(const ShutFolder& shut) { chmod(shut.folder.c_str(), 0755); }

void checkWrittenOnlyInPlace(bool sticky) {
  ShutFolder shut;
  // GTEST_SKIP returns from this function alone, which is enough because the tests that call it do
  // nothing afterwards.
  if (!setUpShutFolder(sticky, shut)) GTEST_SKIP() << "needs root and the user nobody, or a plain user";
  std::string result = inChild(
      [&] {
        // Set in the child, so the test program's own environment stays as it was.
        setenv("TMPDIR", shut.temporary.c_str(), 1);
        Faults faults;
        std::string failure;
        OutputFile refused;
        faults.check(!refused.create(shut.file, {}, failure) && failure == NO_NEW_FILE,
                     "without in place: " + failure);
        // Left out for the sticky folder, which does let the user add a new name. In the read-only
        // one there is no file to write into, so the system's own error is expected and not
        // NO_NEW_FILE.
        if (!sticky) {
          OutputFile fresh;
          faults.check(!fresh.create(shut.folder + "/new.pyf", {}, failure) && failure == "Permission denied",
                       "a new name: " + failure);
        }
        NameLock lock;
        faults.check(lock.take(shut.file, {}, failure), "lock: " + failure);
        struct stat before = statOf(shut.file);
        // The flag allows writing in place, which the attempt above was refused for lack of.
        auto output = finished(shut.file, "new\r\n", failure, OutputRules{true});
        if (!output) return faults.text + "in place: " + failure;
        faults.check(output->keepEarlier() && output->commit(), "commit: " + output->errorText());
        struct stat after = statOf(shut.file);
        faults.check(readFile(shut.file) == "new\r\n", "written: " + readFile(shut.file));
        // The same inode, owner and mode show that the bytes went into the existing file and that
        // no new one took its name.
        faults.check(after.st_ino == before.st_ino && after.st_uid == before.st_uid &&
                         after.st_mode == before.st_mode,
                     "not the same file");
        faults.check(output->restore(), "restore: " + output->errorText());
        faults.check(readFile(shut.file) == EARLIER, "restored: " + readFile(shut.file));
        // restore() has to copy the earlier bytes back into the same file, since the folder allows
        // no rename here either.
        faults.check(statOf(shut.file).st_ino == before.st_ino, "restored in another file");
        // The output and the lock are both let go before the folders are listed, so whatever they
        // still held is cleaned up by then.
        output.reset();
        lock.release();
        faults.check(namesIn(shut.folder) == "o.pyf", "left in the folder: " + namesIn(shut.folder));
        faults.check(namesIn(shut.temporary).empty(), "left in the temporary folder: " + namesIn(shut.temporary));
        return faults.text;
      },
      &shut.user);
  tearDownShutFolder(shut);
  EXPECT_EQ(result, "");
}

TEST(OutputFile, AFileInAReadOnlyFolderIsWrittenOnlyInPlace) { checkWrittenOnlyInPlace(false); }

TEST(OutputFile, AnothersFileInAStickyFolderIsWrittenOnlyInPlace) { checkWrittenOnlyInPlace(true); }

TEST(OutputFile, AReservationThatFailsLeavesTheFileWhole) {
  ShutFolder shut;
  if (!setUpShutFolder(false, shut)) GTEST_SKIP() << "needs root and the user nobody, or a plain user";
  std::string result = inChild(
      [&] {
        setenv("TMPDIR", shut.temporary.c_str(), 1);
        std::string failure;
        // Written before the limit is set: a temporary file of 200000 bytes would not fit under it
        // either.
        auto output = finished(shut.file, std::string(200000, 'x'), failure, OutputRules{true});
        if (!output) return "in place: " + failure;
        // Files of at most 64 KiB from here: the new one does not fit.
        signal(SIGXFSZ, SIG_IGN);
        // 1 << 16 is 65536 bytes. Growing a file past the limit sends SIGXFSZ, which by default
        // ends the process; with the signal ignored, the call fails with EFBIG instead, the "File
        // too large" expected below.
        struct rlimit limit = {1 << 16, 1 << 16};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
        // keepEarlier() was not called, so there is no copy to restore from: commit() has to find
        // out that the space is lacking before it touches the earlier bytes.
        if (output->commit()) return std::string("committed");
        Faults faults;
        faults.check(output->errorText() == "File too large", "error: " + output->errorText());
        faults.check(readFile(shut.file) == EARLIER, "the file changed");
        return faults.text;
      },
      &shut.user);
  tearDownShutFolder(shut);
  EXPECT_EQ(result, "");
}

TEST(OutputFile, AFileReplacedByARenameKeepsItsOwner) {
  PlainUser user;
  if (geteuid() != 0 || !testing::plainUser(user)) GTEST_SKIP() << "setting a file's owner needs root";
  struct Case {
    const char* what;
    bool asUser;   // written by the plain user, else by root
    gid_t group;   // the earlier file's group
    mode_t mode;   // the earlier file's permissions
    // Differs from `group` in the second case: a plain user can give a file only to a group it
    // belongs to, so the new file stays in the user's own group.
    gid_t expectedGroup;
  };
  const Case cases[] = {
      {"root keeps the user's owner, group and set-id bit", false, user.gid, 04755, user.gid},
      {"the user passes over a group it is not in", true, 0, 0640, user.gid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string folder = scratchFolder("owner");
    chmod(folder.c_str(), 0755);
    // The user must own the folder to be able to create the new file there and rename it over the
    // old one.
    ASSERT_EQ(chown(folder.c_str(), user.uid, user.gid), 0);
    std::string file = folder + "/o.pyf";
    writeFile(file, "earlier\r\n");
    ASSERT_EQ(chown(file.c_str(), user.uid, c.group), 0);
    // Comes after chown, which on Linux clears the set-user-ID bit of an executable file: in the
    // other order 04755 would end up as 0755.
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    ino_t before = statOf(file).st_ino;
    std::string result = inChild(
        [&] {
          std::string failure;
          auto output = finished(file, "new\r\n", failure);
          if (!output) return failure;
          return output->commit() ? std::string() : output->errorText();
        },
        c.asUser ? &user : nullptr);
    EXPECT_EQ(result, "");
    struct stat after = statOf(file);
    EXPECT_EQ(readFile(file), "new\r\n");
    // The new file was made while the earlier one still existed, so the two cannot share an inode
    // number: a different one proves the replacement.
    EXPECT_NE(after.st_ino, before);
    EXPECT_EQ(after.st_uid, user.uid);
    EXPECT_EQ(after.st_gid, c.expectedGroup);
    // The mask 07777 takes in the set-id and sticky bits, so a 04755 that lost its set-user-ID bit
    // would fail here.
    EXPECT_EQ(after.st_mode & 07777, c.mode);
  }
}

}  // namespace
}  // namespace zelmo
