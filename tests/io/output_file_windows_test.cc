// The output file, the lock on a name and the console streams on Windows
// (run under Wine on Linux, which models no access rights on folders: what
// needs those is skipped there).
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sddl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "io/file_io.h"
#include "io/name_lock.h"
#include "io/output_file.h"
#include "io/windows_system.h"
#include "test_support.h"

namespace zelmo {
namespace {

using testing::readFile;
using testing::writeFile;

bool underWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

DWORD attributesOf(const std::string& name) { return GetFileAttributesW(wideName(name).c_str()); }

// The user's temporary folder, where an output written in place is made,
// moved to a folder of the test's own for its duration.
class OwnTemporaryFolder {
 public:
  explicit OwnTemporaryFolder(const std::string& folder) {
    wchar_t before[MAX_PATH + 1];
    DWORD length = GetEnvironmentVariableW(L"TMP", before, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH) before_.assign(before, length);
    SetEnvironmentVariableW(L"TMP", wideName(folder + "\\").c_str());
  }
  ~OwnTemporaryFolder() { SetEnvironmentVariableW(L"TMP", before_.empty() ? nullptr : before_.c_str()); }

 private:
  std::wstring before_;
};

// An output made, written and finished under `name`; false when create()
// refused it (with `failure` set).
bool writeOutput(OutputFile& output, const std::string& name, std::string_view bytes, std::string& failure,
                 OutputRules rules = {}) {
  if (!output.create(name, rules, failure)) return false;
  EXPECT_TRUE(output.write(bytes.data(), bytes.size())) << output.errorText();
  EXPECT_TRUE(output.finish()) << output.errorText();
  return true;
}

// The earlier file comes back on restore, as it was (its attributes too);
// a name that held nothing holds nothing again.
TEST(OutputFileWindows, RestorePutsBackWhatTheNameHeld) {
  for (bool earlierFile : {true, false}) {
    SCOPED_TRACE(earlierFile ? "an earlier file" : "no earlier file");
    std::string dir = testing::scratchFolder("restore");
    std::string name = dir + "\\o.pyf";
    if (earlierFile) {
      writeFile(name, "earlier\r\n");
      ASSERT_TRUE(SetFileAttributesW(wideName(name).c_str(), FILE_ATTRIBUTE_HIDDEN));
    }
    OutputFile output;
    std::string failure;
    ASSERT_TRUE(writeOutput(output, dir + "\\O.PYF", "new bytes\r\n", failure)) << failure;
    ASSERT_TRUE(output.keepEarlier()) << output.errorText();
    ASSERT_TRUE(output.commit()) << output.errorText();
    EXPECT_EQ(readFile(name), "new bytes\r\n");
    // ReplaceFileW gives the new file the earlier one's attributes (Wine's
    // does not).
    if (earlierFile && !underWine()) {
      EXPECT_TRUE(attributesOf(name) & FILE_ATTRIBUTE_HIDDEN);
    }
    EXPECT_EQ(namesIn(dir).size(), earlierFile ? 2u : 1u);  // the earlier file aside

    ASSERT_TRUE(output.restore()) << output.errorText();
    if (earlierFile) {
      EXPECT_EQ(readFile(name), "earlier\r\n");
      EXPECT_TRUE(attributesOf(name) & FILE_ATTRIBUTE_HIDDEN);
      EXPECT_FALSE(attributesOf(name) & FILE_ATTRIBUTE_READONLY);
      EXPECT_EQ(namesIn(dir), std::vector<std::string>{"o.pyf"});
    } else {
      EXPECT_TRUE(namesIn(dir).empty());
    }
  }
}

// Settled, or committed with nothing kept, the new file stands alone.
TEST(OutputFileWindows, SettleLeavesTheNewFileAlone) {
  for (bool earlierFile : {true, false}) {
    for (bool kept : {true, false}) {
      SCOPED_TRACE(std::string(earlierFile ? "an earlier file" : "no earlier file") + (kept ? ", kept" : ""));
      std::string dir = testing::scratchFolder("settle");
      std::string name = dir + "\\o.pyf";
      if (earlierFile) writeFile(name, "earlier, and longer than the new bytes\r\n");
      {
        OutputFile output;
        std::string failure;
        ASSERT_TRUE(writeOutput(output, name, "new\r\n", failure)) << failure;
        if (kept) {
          ASSERT_TRUE(output.keepEarlier()) << output.errorText();
        }
        ASSERT_TRUE(output.commit()) << output.errorText();
        if (kept) output.settle();
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"o.pyf"});
      }
      EXPECT_EQ(readFile(name), "new\r\n");
      EXPECT_EQ(namesIn(dir), std::vector<std::string>{"o.pyf"});
    }
  }
}

// Discarded after keepEarlier(), nothing changes and nothing is left.
TEST(OutputFileWindows, DiscardLeavesTheEarlierFile) {
  std::string dir = testing::scratchFolder("discard");
  std::string name = dir + "\\o.pyf";
  writeFile(name, "earlier");
  {
    OutputFile output;
    std::string failure;
    ASSERT_TRUE(writeOutput(output, name, "new", failure)) << failure;
    ASSERT_TRUE(output.keepEarlier());
    output.discard();
  }
  EXPECT_EQ(readFile(name), "earlier");
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"o.pyf"});
}

// A file another program holds open without sharing its deletion cannot be
// renamed aside: refused, unless it may be written in place; then it stays
// the file that program has open, cut or grown to the new bytes, and the
// earlier bytes come back on restore.
TEST(OutputFileWindows, AFileThatCannotBeRenamedIsWrittenInPlaceOnlyWhenAllowed) {
  std::string dir = testing::scratchFolder("in_place");
  std::string temporary = testing::scratchFolder("in_place_temporary");
  OwnTemporaryFolder ownTemporary(temporary);
  std::string name = dir + "\\o.pyf";
  const std::string earlier = "the earlier bytes\r\n";
  writeFile(name, earlier);
  HANDLE reader = CreateFileW(wideName(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  auto readerSees = [&] {
    std::string bytes(1 << 20, '\0');
    DWORD count = 0;
    SetFilePointer(reader, 0, nullptr, FILE_BEGIN);
    ReadFile(reader, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr);
    bytes.resize(count);
    return bytes;
  };

  {
    OutputFile refused;
    std::string failure;
    EXPECT_FALSE(refused.create(name, OutputRules{}, failure));
    EXPECT_EQ(failure, windowsErrorText(ERROR_SHARING_VIOLATION));
  }
  std::string longer;
  for (int line = 0; line < 2000; ++line) longer += std::string(60, 'x') + "\r\n";
  for (const std::string& bytes : {longer, std::string("short\r\n")}) {
    SCOPED_TRACE(bytes.size());
    OutputFile output;
    std::string failure;
    ASSERT_TRUE(writeOutput(output, name, bytes, failure, OutputRules{.inPlace = true})) << failure;
    EXPECT_TRUE(testing::sameBytes(earlier, readerSees()));
    ASSERT_TRUE(output.keepEarlier()) << output.errorText();
    ASSERT_TRUE(output.commit()) << output.errorText();
    EXPECT_TRUE(testing::sameBytes(bytes, readerSees()));
    ASSERT_TRUE(output.restore()) << output.errorText();
    EXPECT_TRUE(testing::sameBytes(earlier, readerSees()));
    EXPECT_TRUE(namesIn(temporary).empty());
  }
  {
    OutputFile output;
    std::string failure;
    ASSERT_TRUE(writeOutput(output, name, "new\r\n", failure, OutputRules{.inPlace = true})) << failure;
    ASSERT_TRUE(output.keepEarlier()) << output.errorText();
    EXPECT_EQ(namesIn(temporary).size(), 2u);  // the new bytes and a copy of the earlier ones
    ASSERT_TRUE(output.commit()) << output.errorText();
    output.settle();
  }
  EXPECT_EQ(readerSees(), "new\r\n");
  CloseHandle(reader);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"o.pyf"});
  EXPECT_TRUE(namesIn(temporary).empty());
}

// Gives `folder` access rights that let everyone do anything in it but add
// a file; false when the system does not apply them.
bool refuseNewFiles(const std::string& folder, bool refuse) {
  const wchar_t* rights = refuse ? L"D:P(D;;0x2;;;WD)(A;OICI;FA;;;WD)" : L"D:P(A;OICI;FA;;;WD)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rights, SDDL_REVISION_1, &descriptor, nullptr))
    return false;
  bool set = SetFileSecurityW(wideName(folder).c_str(), DACL_SECURITY_INFORMATION, descriptor) != 0;
  LocalFree(descriptor);
  return set;
}

// A folder that takes no new file: its file cannot be replaced safely, so it
// is refused unless it may be written in place.
TEST(OutputFileWindows, AFolderThatTakesNoNewFile) {
  std::string dir = testing::scratchFolder("no_new_file");
  std::string temporary = testing::scratchFolder("no_new_file_temporary");
  OwnTemporaryFolder ownTemporary(temporary);
  std::string name = dir + "\\o.pyf";
  writeFile(name, "earlier");
  bool refusing = refuseNewFiles(dir, true);
  HANDLE probe = CreateFileW(wideName(dir + "\\probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    refuseNewFiles(dir, false);
    GTEST_SKIP() << "this system lets the folder take new files whatever its access rights (as Wine does)";
  }
  ASSERT_TRUE(refusing);

  std::string failure;
  OutputFile refused;
  EXPECT_FALSE(refused.create(name, OutputRules{}, failure));
  EXPECT_EQ(failure, NO_NEW_FILE);
  OutputFile newName;
  EXPECT_FALSE(newName.create(dir + "\\new.pyf", OutputRules{.inPlace = true}, failure));
  EXPECT_EQ(failure, windowsErrorText(ERROR_ACCESS_DENIED));

  OutputFile output;
  failure.clear();
  EXPECT_TRUE(writeOutput(output, name, "new", failure, OutputRules{.inPlace = true})) << failure;
  EXPECT_TRUE(output.keepEarlier()) << output.errorText();
  EXPECT_TRUE(output.commit()) << output.errorText();
  EXPECT_EQ(readFile(name), "new");
  EXPECT_TRUE(output.restore()) << output.errorText();
  EXPECT_EQ(readFile(name), "earlier");
  refuseNewFiles(dir, false);
  EXPECT_EQ(namesIn(dir), std::vector<std::string>{"o.pyf"});
  EXPECT_TRUE(namesIn(temporary).empty());
}

std::string upperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A second lock on one name, however it is spelt, waits for the first; the
// lock file goes when the lock is let go.
TEST(NameLockWindows, ASecondLockOnOneNameWaitsForTheFirst) {
  for (bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "an existing file" : "a new name");
    std::string dir = testing::scratchFolder("lock");
    if (exists) writeFile(dir + "\\o.pyf", "earlier");
    std::vector<std::string> before = namesIn(dir);
    NameLock first;
    std::string failure;
    int firstWaits = 0;
    ASSERT_TRUE(first.take(dir + "\\o.pyf", [&] { ++firstWaits; }, failure)) << failure;
    EXPECT_EQ(firstWaits, 0);
    EXPECT_EQ(namesIn(dir).size(), before.size() + 1);  // the lock file

    std::atomic<int> secondWaits{0};
    NameLock second;
    std::string secondFailure;
    std::future<bool> taken = std::async(std::launch::async, [&] {
      return second.take(upperAscii(dir) + "\\sub\\..\\O.PYF", [&] { ++secondWaits; }, secondFailure);
    });
    EXPECT_EQ(taken.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_EQ(secondWaits.load(), 1);
    first.release();
    ASSERT_EQ(taken.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(taken.get()) << secondFailure;
    EXPECT_EQ(secondWaits.load(), 1);
    second.release();
    EXPECT_EQ(namesIn(dir), before);
  }
}

// One key for every spelling of one file, whether it exists yet or not.
TEST(NameLockWindows, TheKeyIsOneForEverySpelling) {
  std::string dir = testing::scratchFolder("lock_key");
  std::filesystem::create_directory(dir + "\\sub");
  std::string key = lockKeyOf(dir + "\\o.pyf");
  EXPECT_EQ(lockKeyOf(upperAscii(dir) + "/O.PYF"), key);
  EXPECT_EQ(lockKeyOf(dir + "\\sub\\..\\o.pyf"), key);
  EXPECT_NE(lockKeyOf(dir + "\\p.pyf"), key);
  writeFile(dir + "\\o.pyf", "now it exists");
  EXPECT_EQ(lockKeyOf(dir + "\\O.pyf"), key);
  EXPECT_EQ(key, upperAscii(key));
}

// The standard streams as bytes: nothing added to a line end, nothing
// taken from one, and Ctrl-Z no end of the input.
TEST(StandardStreamsWindows, StandardOutputAndInputAreBytes) {
  std::string dir = testing::scratchFolder("streams");
  const std::string bytes = "a\r\nb\nc\r\x1A" "d";
  std::string outputName = dir + "\\stdout.bin";
  std::fflush(stdout);
  int savedOutput = _dup(1);
  int file = _wopen(wideName(outputName).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
  ASSERT_GE(file, 0);
  _dup2(file, 1);
  _close(file);
  _setmode(1, _O_TEXT);  // as the console streams start
  bool written = false;
  bool finished = false;
  {
    StandardOutputSink sink;
    written = sink.write(bytes.data(), 4) && sink.write(bytes.data() + 4, bytes.size() - 4);
    // The C library's own writes to standard output are bytes from then on.
    std::fputs("e\n", stdout);
    finished = sink.finish();
  }
  std::fflush(stdout);
  _dup2(savedOutput, 1);
  _close(savedOutput);
  _setmode(1, _O_TEXT);
  EXPECT_TRUE(written);
  EXPECT_TRUE(finished);
  EXPECT_EQ(testing::escaped(readFile(outputName)), testing::escaped(bytes + "e\n"));

  std::string inputName = dir + "\\stdin.bin";
  writeFile(inputName, bytes);
  int savedInput = _dup(0);
  file = _wopen(wideName(inputName).c_str(), _O_RDONLY | _O_BINARY);
  ASSERT_GE(file, 0);
  _dup2(file, 0);
  _close(file);
  _setmode(0, _O_TEXT);
  std::string read;
  {
    FileSource source;
    source.attachStandardInput();
    char buffer[3];
    for (long count; (count = source.read(buffer, sizeof buffer)) > 0;)
      read.append(buffer, static_cast<std::size_t>(count));
  }
  _dup2(savedInput, 0);
  _close(savedInput);
  EXPECT_EQ(testing::escaped(read), testing::escaped(bytes));
}

// What a name holds, looked at without changing it.
TEST(LookAtFileWindows, TellsWhatANameHolds) {
  std::string dir = testing::scratchFolder("look");
  writeFile(dir + "\\empty.txt", "");
  writeFile(dir + "\\six.txt", "abc\r\nf");
  std::filesystem::create_directory(dir + "\\folder");
  struct Case {
    std::string name;
    std::size_t maxBytes;
    FileFound found;
    std::string start;
  };
  const std::vector<Case> cases = {
      {dir + "\\missing.txt", 10, FileFound::none, ""},
      {dir + "\\no\\missing.txt", 10, FileFound::none, ""},
      {dir + "\\folder", 10, FileFound::folder, ""},
      {dir + "\\empty.txt", 10, FileFound::empty, ""},
      {dir + "\\SIX.TXT", 4, FileFound::withBytes, "abc\r"},
      {dir + "\\six.txt", 100, FileFound::withBytes, "abc\r\nf"},
      {"NUL", 10, FileFound::notRegular, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string start = "stale";
    std::string failure;
    EXPECT_EQ(lookAtFile(c.name, c.maxBytes, start, failure), c.found);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(failure, "");
  }
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"empty.txt", "folder", "six.txt"}));
}

// A link that leads round in a circle is told as such, by the look and by
// the output.
TEST(LookAtFileWindows, ALinkLoopIsNamed) {
  std::string dir = testing::scratchFolder("loop");
  std::wstring loop = wideName(dir + "\\loop");
  // Wine says it made the link, but no link is there.
  if (!CreateSymbolicLinkW(loop.c_str(), loop.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
      GetFileAttributesW(loop.c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "no symbolic link can be made here";
  std::string start;
  std::string failure;
  EXPECT_EQ(lookAtFile(dir + "\\loop", 10, start, failure), FileFound::none);
  EXPECT_EQ(failure, LINK_LOOP);
  OutputFile output;
  failure.clear();
  EXPECT_FALSE(output.create(dir + "\\loop", OutputRules{}, failure));
  EXPECT_EQ(failure, LINK_LOOP);
}

}  // namespace
}  // namespace zelmo
