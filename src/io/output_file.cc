#include "io/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace zelmo {

namespace {

std::string systemText(int error) { return error == 0 ? "I/O error" : std::strerror(error); }

constexpr std::string_view TEMPORARY_SUFFIX = ".zelmo-XXXXXX";

// The temporary files that a signal must remove (the output file's and the
// report's), as the handler can read them.
constexpr int PENDING_SLOTS = 2;
char pendingNames[PENDING_SLOTS][PATH_MAX + 1];
volatile sig_atomic_t pending[PENDING_SLOTS] = {0, 0};

// The slot the name is kept in, or -1 when none is free.
int setPending(const std::string& name) {
  if (name.size() > PATH_MAX) return -1;
  for (int slot = 0; slot < PENDING_SLOTS; ++slot) {
    if (pending[slot]) continue;
    std::memcpy(pendingNames[slot], name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the name before the flag
    pending[slot] = 1;
    return slot;
  }
  return -1;
}

void clearPending(int& slot) {
  if (slot >= 0) pending[slot] = 0;
  slot = -1;
}

extern "C" void onInterrupt(int signal) {
  for (int slot = 0; slot < PENDING_SLOTS; ++slot)
    if (pending[slot]) unlink(pendingNames[slot]);
  _exit(128 + signal);
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Follows symbolic links to the file they name, so that the file is
// replaced and the link kept. Gives the name itself when it is no link.
std::string finalTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char buffer[PATH_MAX + 1];
    ssize_t length = readlink(path.c_str(), buffer, PATH_MAX);
    if (length < 0) return path;
    std::string link(buffer, static_cast<std::size_t>(length));
    path = link.front() == '/' ? link : folderOf(path) + "/" + link;
  }
  return path;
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

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool OutputFile::openDirectly(std::string& failure) {
  fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) failure = systemText(errno);
  return fd_ >= 0;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) close(fd_);
  discard();
}

bool OutputFile::create(const std::string& name, const OutputRules& /*rules*/, std::string& failure) {
  // A device or a pipe, however it is reached (/dev/stdout leads to a pipe
  // that has no name of its own), is written directly under its name.
  struct stat reached;
  if (stat(name.c_str(), &reached) == 0 && !S_ISREG(reached.st_mode) && !S_ISDIR(reached.st_mode)) {
    target_ = name;
    return openDirectly(failure);
  }
  target_ = finalTarget(name);
  struct stat info;
  bool exists = stat(target_.c_str(), &info) == 0;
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
  std::size_t slash = target_.find_last_of('/');
  std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::string temporaryName = "." + base + std::string(TEMPORARY_SUFFIX);
  if (temporaryName.size() > NAME_MAX) temporaryName = ".zelmo" + std::string(TEMPORARY_SUFFIX);
  if (!makeTemporary(folderOf(target_) + "/" + temporaryName)) {
    int error = errno;
    // A writable file in a folder that takes no new file: the output is
    // made in the system's temporary folder and copied over the file once
    // complete, which keeps the file as it was until then.
    bool elsewhere = exists && (error == EACCES || error == EPERM || error == EROFS) &&
                     makeTemporary(std::filesystem::temp_directory_path().string() + "/zelmo" +
                                   std::string(TEMPORARY_SUFFIX));
    if (!elsewhere) {
      failure = error == ENOENT ? "Path not found" : systemText(error);
      return false;
    }
    copyOnCommit_ = true;
  }
  if (fchmod(fd_, exists ? (info.st_mode & 07777) : newFileMode()) != 0) {
    failure = systemText(errno);
    discard();
    return false;
  }
  return true;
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
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  fd_ = mkostemp(path.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  temporary_ = path.data();
  pendingSlot_ = setPending(temporary_);
  return true;
}

// Writes the finished temporary file's bytes over the target, for a file
// that cannot be replaced by a rename (a folder that takes no new file, or
// a sticky folder and another's file).
bool OutputFile::copyOverTarget() {
  int from = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  int to = from < 0 ? -1 : open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  bool ok = to >= 0;
  char buffer[1 << 16];
  while (ok) {
    ssize_t count = read(from, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ok = count == 0;
      break;
    }
    ok = writeAll(to, buffer, static_cast<std::size_t>(count));
  }
  if (!ok && error_.empty()) error_ = systemText(errno);
  if (to >= 0 && close(to) != 0 && ok) {
    error_ = systemText(errno);
    ok = false;
  }
  if (from >= 0) close(from);
  return ok;
}

bool OutputFile::commit() {
  if (!finish()) return false;
  if (temporary_.empty()) return true;
  bool copied = copyOnCommit_;
  if (!copied && rename(temporary_.c_str(), target_.c_str()) != 0) {
    int error = errno;
    if (error != EPERM && error != EACCES) {
      error_ = systemText(error);
      return false;
    }
    copied = true;  // a sticky folder: the file is another's, but writable
  }
  if (copied) {
    bool ok = copyOverTarget();
    discard();
    return ok;
  }
  clearPending(pendingSlot_);
  temporary_.clear();
  return true;
}

void OutputFile::discard() {
  if (temporary_.empty()) return;
  clearPending(pendingSlot_);
  unlink(temporary_.c_str());
  temporary_.clear();
}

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

bool namesOneFile(const std::string& first, const std::string& second) {
  // Links are followed to the file they name, whether it exists yet or not.
  std::string firstTarget = finalTarget(first);
  std::string secondTarget = finalTarget(second);
  struct stat one;
  struct stat other;
  bool firstExists = stat(firstTarget.c_str(), &one) == 0;
  bool secondExists = stat(secondTarget.c_str(), &other) == 0;
  // Only a file can be destroyed by two writers: a device or a pipe both
  // write to (/dev/null, say) is no clash.
  if (firstExists && secondExists) return sameFile(one, other) && S_ISREG(one.st_mode);
  if (firstExists != secondExists) return false;
  std::error_code error;
  std::filesystem::path firstPath =
      std::filesystem::weakly_canonical(std::filesystem::absolute(firstTarget, error), error);
  if (error) return firstTarget == secondTarget;
  std::filesystem::path secondPath =
      std::filesystem::weakly_canonical(std::filesystem::absolute(secondTarget, error), error);
  if (error) return firstTarget == secondTarget;
  return firstPath == secondPath;
}

void handleInterrupts() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored from the start (as nohup does) stays ignored.
    struct sigaction before;
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace zelmo

namespace zelmo {
bool OutputFile::keepEarlier() { return true; }
bool OutputFile::restore() { return true; }
void OutputFile::settle() {}
void holdInterrupts() {}
void releaseInterrupts() {}
}  // namespace zelmo
