#include "io/output_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "io/pending_files.h"
#include "io/posix_names.h"

namespace zelmo {

namespace {

std::string systemText(int error) { return error == 0 ? "I/O error" : std::strerror(error); }

constexpr std::string_view TEMPORARY_MARK = ".zelmo-XXXXXX";
constexpr std::string_view KEPT_MARK = ".zelmo-kept-XXXXXX";
constexpr std::string_view RANDOM_LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int NAME_TRIES = 100;

extern "C" void onInterrupt(int signal) {
  removePending();
  _exit(128 + signal);
}

// The errors of a folder that takes no new file.
bool refusesNewFile(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// The errors of a file system that makes no hard link.
bool takesNoHardLink(int error) {
  return error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV;
}

// The permission bits a new file gets: all that the umask allows.
mode_t newFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes all `size` bytes, going on after an interrupted write; false with
// errno set on a failure.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

// Copies the rest of `from` to `to`; false with errno set.
bool copyBytes(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t count = read(from, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return count == 0;
    if (!writeAll(to, buffer.data(), static_cast<std::size_t>(count))) return false;
  }
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A pattern for a new file in the system's temporary folder.
std::string inTemporaryFolder(std::string_view mark) {
  std::error_code error;
  std::string folder = std::filesystem::temp_directory_path(error).string();
  if (error || folder.empty()) folder = "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder + "zelmo" + std::string(mark);
}

// Makes a new file from `pattern` (ending in XXXXXX) and notes it for
// removal on a signal; its descriptor, or -1 with errno set.
int makeFile(const std::string& pattern, std::string& name, int& slot) {
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  SignalsHeldHere held;
  int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  name = path.data();
  slot = notePending(name);
  return fd;
}

// `pattern` with its closing XXXXXX made letters that differ from run to
// run and call to call.
std::string randomName(const std::string& pattern) {
  static std::atomic<std::uint64_t> counter{0};
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t value = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                        (static_cast<std::uint64_t>(getpid()) << 40) ^ (++counter * 0x9e3779b97f4a7c15u);
  // splitmix64's finish spreads every bit of the value over the letters.
  value ^= value >> 30;
  value *= 0xbf58476d1ce4e5b9u;
  value ^= value >> 27;
  value *= 0x94d049bb133111ebu;
  value ^= value >> 31;
  std::string name = pattern;
  for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
    name[i] = RANDOM_LETTERS[value % RANDOM_LETTERS.size()];
    value /= RANDOM_LETTERS.size();
  }
  return name;
}

// Gives the file open as `fd` the owner, group and permissions of the file
// described by `earlier`. A user who is not root cannot give a file away:
// where the system refuses the owner or group, the file is the user's, and
// it still gets the permissions. chown may clear the set-id bits, so the
// permissions come after it. False with errno set.
bool takeOwnerAndMode(int fd, const struct stat& earlier) {
  if (fchown(fd, earlier.st_uid, earlier.st_gid) != 0 && !(errno == EPERM && geteuid() != 0)) return false;
  return fchmod(fd, earlier.st_mode & 07777) == 0;
}

// Whether the file's folder lets only the file's owner replace it: a
// sticky folder and another's file, unless the folder is the caller's or
// the caller is root. Then the file cannot be replaced by a rename.
bool keptForItsOwner(const std::string& target, const struct stat& info) {
  uid_t caller = geteuid();
  if (caller == 0 || info.st_uid == caller) return false;
  struct stat folder;
  if (stat(folderOf(target).c_str(), &folder) != 0) return false;
  return (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != caller;
}

bool interruptsHeld() {
  sigset_t current;
  sigemptyset(&current);
  pthread_sigmask(SIG_BLOCK, nullptr, &current);
  return sigismember(&current, SIGINT) == 1;
}

// Writes the bytes of the file `fromName` over the file `target`, which so
// keeps its inode, owner and permissions. The whole new size is reserved
// first, so that a full disk or a file-size limit fails while the target is
// still whole; from the first byte changed until the target is whole again
// the signals that end a run are held off. Only a kill -9 meanwhile can
// leave the target cut. False with `error` set.
bool writeOver(const std::string& fromName, const std::string& target, std::string& error) {
  int from = open(fromName.c_str(), O_RDONLY | O_CLOEXEC);
  int to = from < 0 ? -1 : open(target.c_str(), O_WRONLY | O_CLOEXEC);
  struct stat fromInfo;
  struct stat toInfo;
  bool ok = to >= 0 && fstat(from, &fromInfo) == 0 && fstat(to, &toInfo) == 0;
  if (!ok) error = systemText(errno);
  if (ok && fromInfo.st_size > 0) {
    int result;
    do result = posix_fallocate(to, 0, fromInfo.st_size);
    while (result == EINTR);
    if (result != 0) {
      error = systemText(result);
      ok = false;
      // A reservation cut short may have lengthened the file with zeros.
      struct stat now;
      if (fstat(to, &now) == 0 && now.st_size != toInfo.st_size) {
        [[maybe_unused]] int cut = ftruncate(to, toInfo.st_size);
      }
    }
  }
  bool heldHere = false;
  if (ok) {
    heldHere = !interruptsHeld();
    holdInterrupts();
    ok = copyBytes(from, to) && ftruncate(to, fromInfo.st_size) == 0;
    if (!ok) error = systemText(errno);
  }
  if (to >= 0 && close(to) != 0 && ok) {
    error = systemText(errno);
    ok = false;
  }
  if (from >= 0) close(from);
  if (heldHere) releaseInterrupts();
  return ok;
}

}  // namespace

bool OutputFile::openDirectly(std::string& failure) {
  direct_ = true;
  fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) failure = systemText(errno);
  return fd_ >= 0;
}

OutputFile::~OutputFile() {
  discard();
  settle();
}

bool OutputFile::create(const std::string& name, const OutputRules& rules, std::string& failure) {
  // A device or a pipe, however it is reached (/dev/stdout leads to a pipe
  // that has no name of its own), is written directly under its name.
  struct stat reached;
  if (stat(name.c_str(), &reached) == 0) {
    if (!S_ISREG(reached.st_mode) && !S_ISDIR(reached.st_mode)) {
      target_ = name;
      return openDirectly(failure);
    }
  } else if (errno == ELOOP) {
    failure = LINK_LOOP;
    return false;
  }
  // Links are followed, so that the file is replaced and the link kept.
  int error = 0;
  if (!followLinks(name, target_, error)) {
    failure = error == ELOOP ? std::string(LINK_LOOP) : systemText(error);
    return false;
  }
  struct stat info;
  bool exists = stat(target_.c_str(), &info) == 0;
  // A name too long for its folder, say, fails now rather than after the
  // whole conversion; a missing folder is told by the temporary file.
  if (!exists && errno != ENOENT) {
    failure = errno == ELOOP ? std::string(LINK_LOOP) : systemText(errno);
    return false;
  }
  if (exists && S_ISDIR(info.st_mode)) {
    failure = systemText(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(info.st_mode)) return openDirectly(failure);
  // A file its owner protected from writing stays as it is, as it would
  // under a plain write.
  if (exists && access(target_.c_str(), W_OK) != 0) {
    failure = systemText(errno);
    return false;
  }
  bool inPlace = exists && keptForItsOwner(target_, info);
  if (!inPlace && !makeTemporary(nameBeside(target_, TEMPORARY_MARK))) {
    error = errno;
    if (!exists || !refusesNewFile(error)) {
      failure = error == ENOENT ? "Path not found" : systemText(error);
      return false;
    }
    inPlace = true;  // a writable file in a folder that takes no new file
  }
  if (inPlace) {
    // Without a rename, the file is written over in the end: only when
    // asked, as a kill -9 during that copy would leave it cut.
    if (!rules.inPlace) {
      failure = NO_NEW_FILE;
      return false;
    }
    // The file keeps its own inode, owner and permissions; the copy in the
    // temporary folder is the caller's alone.
    if (!makeTemporary(inTemporaryFolder(TEMPORARY_MARK))) {
      failure = systemText(errno);
      return false;
    }
    copyOnCommit_ = true;
    return true;
  }
  bool ok = exists ? takeOwnerAndMode(fd_, info) : fchmod(fd_, newFileMode()) == 0;
  if (!ok) {
    failure = systemText(errno);
    discard();
  }
  return ok;
}

bool OutputFile::write(const char* data, std::size_t size) {
  if (writeAll(fd_, data, size)) return true;
  error_ = systemText(errno);
  return false;
}

bool OutputFile::finish() {
  if (fd_ < 0) return true;
  int result = close(fd_);
  fd_ = -1;
  if (result != 0) {
    error_ = systemText(errno);
    return false;
  }
  return true;
}

bool OutputFile::makeTemporary(const std::string& pattern) {
  fd_ = makeFile(pattern, temporary_, pendingSlot_);
  return fd_ >= 0;
}

bool OutputFile::copyOverTarget() { return writeOver(temporary_, target_, error_); }

bool OutputFile::commit() {
  if (!finish()) return false;
  if (temporary_.empty()) return true;
  if (copyOnCommit_) {
    bool ok = copyOverTarget();
    discard();
    return ok;
  }
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    error_ = systemText(errno);
    return false;
  }
  clearPending(pendingSlot_);
  temporary_.clear();
  return true;
}

void OutputFile::discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (temporary_.empty()) return;
  unlink(temporary_.c_str());
  clearPending(pendingSlot_);
  temporary_.clear();
}

// Keeps the earlier file as a hard link beside it, under a free name made
// from `pattern`; false with `error` set.
bool OutputFile::linkEarlier(const std::string& pattern, int& error) {
  for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
    std::string name = randomName(pattern);
    SignalsHeldHere held;
    if (link(target_.c_str(), name.c_str()) == 0) {
      kept_ = name;
      keptSlot_ = notePending(kept_);
      return true;
    }
    error = errno;
    if (error != EEXIST) return false;
  }
  return false;
}

// Keeps a copy of the earlier file's bytes in a new file made from
// `pattern`, with the file's owner and permissions where it is to be
// renamed back; false with error_ set.
bool OutputFile::copyEarlier(const std::string& pattern, bool withOwnerAndMode) {
  int to = makeFile(pattern, kept_, keptSlot_);
  if (to < 0) {
    error_ = systemText(errno);
    return false;
  }
  int from = open(target_.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  bool ok = from >= 0 && fstat(from, &info) == 0 && copyBytes(from, to) &&
            (!withOwnerAndMode || takeOwnerAndMode(to, info));
  if (!ok) error_ = systemText(errno);
  if (close(to) != 0 && ok) {
    error_ = systemText(errno);
    ok = false;
  }
  if (from >= 0) close(from);
  earlier_ = Earlier::kept;
  if (!ok) dropKept();
  return ok;
}

void OutputFile::dropKept() {
  if (earlier_ == Earlier::kept) {
    unlink(kept_.c_str());
    clearPending(keptSlot_);
    kept_.clear();
  }
  earlier_ = Earlier::unasked;
}

bool OutputFile::keepEarlier() {
  if (direct_ || earlier_ != Earlier::unasked) return true;
  struct stat info;
  if (stat(target_.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      error_ = systemText(errno);
      return false;
    }
    earlier_ = Earlier::nothing;
    return true;
  }
  // A file written in place gets its bytes back in place too.
  if (copyOnCommit_) return copyEarlier(inTemporaryFolder(KEPT_MARK), false);
  std::string pattern = nameBeside(target_, KEPT_MARK);
  int error = 0;
  if (linkEarlier(pattern, error)) {
    earlier_ = Earlier::kept;
    return true;
  }
  if (takesNoHardLink(error)) return copyEarlier(pattern, true);
  error_ = systemText(error);
  return false;
}

bool OutputFile::restore() {
  if (earlier_ == Earlier::nothing) {
    earlier_ = Earlier::unasked;
    if (unlink(target_.c_str()) == 0 || errno == ENOENT) return true;
    error_ = systemText(errno);
    return false;
  }
  if (earlier_ != Earlier::kept) return true;
  bool ok;
  if (copyOnCommit_) {
    ok = writeOver(kept_, target_, error_);
  } else {
    ok = rename(kept_.c_str(), target_.c_str()) == 0;
    if (!ok) error_ = systemText(errno);
  }
  clearPending(keptSlot_);
  if (ok && copyOnCommit_) unlink(kept_.c_str());
  // Where it could not be put back, the earlier file is all there is of it
  // now: it stays where it is.
  if (!ok) error_ += " (the earlier file is kept as " + kept_ + ")";
  kept_.clear();
  earlier_ = Earlier::unasked;
  return ok;
}

void OutputFile::settle() { dropKept(); }

std::string sameFileFault(const std::string& outputName, int inputDescriptor) {
  struct stat output;
  if (stat(outputName.c_str(), &output) != 0) return {};
  struct stat other;
  if (fstat(inputDescriptor, &other) == 0 && sameFile(output, other)) return std::string(IS_THE_INPUT);
  if (fstat(STDOUT_FILENO, &other) == 0 && S_ISREG(other.st_mode) && sameFile(output, other))
    return "is standard output";
  if (fstat(STDERR_FILENO, &other) == 0 && S_ISREG(other.st_mode) && sameFile(output, other))
    return "is standard error";
  return {};
}

bool standardOutputIsInput(int inputDescriptor) {
  struct stat output;
  struct stat input;
  return fstat(STDOUT_FILENO, &output) == 0 && fstat(inputDescriptor, &input) == 0 && S_ISREG(output.st_mode) &&
         sameFile(output, input);
}

bool reachesStandardOutput(const std::string& name) {
  struct stat output;
  struct stat console;
  return stat(name.c_str(), &output) == 0 && fstat(STDOUT_FILENO, &console) == 0 && !S_ISREG(output.st_mode) &&
         !S_ISCHR(output.st_mode) && sameFile(output, console);
}

bool namesOneFile(const std::string& first, const std::string& second) {
  // Links are followed to the file they name, whether it exists yet or not.
  std::string firstTarget;
  std::string secondTarget;
  int error = 0;
  if (!followLinks(first, firstTarget, error)) firstTarget = first;
  if (!followLinks(second, secondTarget, error)) secondTarget = second;
  struct stat one;
  struct stat other;
  bool firstExists = stat(firstTarget.c_str(), &one) == 0;
  bool secondExists = stat(secondTarget.c_str(), &other) == 0;
  // Only a file can be destroyed by two writers: a device or a pipe both
  // write to (/dev/null, say) is no clash.
  if (firstExists && secondExists) return sameFile(one, other) && S_ISREG(one.st_mode);
  if (firstExists != secondExists) return false;
  std::error_code failed;
  std::filesystem::path firstPath =
      std::filesystem::weakly_canonical(std::filesystem::absolute(firstTarget, failed), failed);
  if (failed) return firstTarget == secondTarget;
  std::filesystem::path secondPath =
      std::filesystem::weakly_canonical(std::filesystem::absolute(secondTarget, failed), failed);
  if (failed) return firstTarget == secondTarget;
  return firstPath == secondPath;
}

namespace {

sigset_t interruptSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
  return signals;
}

}  // namespace

void handleInterrupts() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = onInterrupt;
  action.sa_mask = interruptSignals();  // one removal at a time
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored from the start (as nohup does) stays ignored.
    struct sigaction before;
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
  signal(SIGPIPE, SIG_IGN);
}

// The conversion's threads have ended when these are called: blocking the
// signals in the calling thread holds them off for the process.
void holdInterrupts() {
  sigset_t signals = interruptSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void releaseInterrupts() {
  sigset_t signals = interruptSignals();
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

}  // namespace zelmo
