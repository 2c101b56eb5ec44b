#include "io/name_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "io/output_file.h"
#include "io/pending_files.h"
#include "io/posix_names.h"

namespace zelmo {

namespace {

constexpr std::string_view LOCK_MARK = ".zelmo-lock";

std::string systemText(int error) { return error == 0 ? "I/O error" : std::strerror(error); }

std::string failureText(int error) {
  if (error == ELOOP) return std::string(LINK_LOOP);
  if (error == ENOENT) return "Path not found";
  return systemText(error);
}

// Locks the open file `fd`. While another holds it, calls `beforeWait`
// (once over all tries: `waited` tells) and waits. False with errno set.
bool lockWaiting(int fd, const std::function<void()>& beforeWait, bool& waited) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK) return false;
  if (!waited && beforeWait) beforeWait();
  waited = true;
  while (flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

NameLock::~NameLock() { release(); }

bool NameLock::take(const std::string& name, const std::function<void()>& beforeWait, std::string& failure) {
  release();
  // A device or a pipe, however it is reached (/dev/stdout leads to a pipe
  // that has no name of its own), holds no file to be replaced.
  struct stat reached;
  if (stat(name.c_str(), &reached) == 0 && !S_ISREG(reached.st_mode)) return true;
  std::string target;
  int error = 0;
  if (!followLinks(name, target, error)) {
    failure = failureText(error);
    return false;
  }
  struct stat info;
  bool exists = stat(target.c_str(), &info) == 0;
  if (!exists && errno == ELOOP) {
    failure = LINK_LOOP;
    return false;
  }
  // A device, a pipe or a folder: no file under the name is replaced.
  if (exists && !S_ISREG(info.st_mode)) return true;
  std::string lockName = nameBeside(target, LOCK_MARK);
  bool waited = false;
  for (;;) {
    bool named = false;  // the named file itself is locked
    bool made = false;   // the lock file is this run's own, to be removed
    int fd;
    {
      SignalsHeldHere held;
      fd = open(lockName.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        made = true;
        pendingSlot_ = notePending(lockName);
      }
    }
    int error = errno;
    if (fd < 0 && error == EEXIST) {
      // Another run's lock file, one a killed run left, or a file that only
      // bears the name: it is locked, never removed, and must be a plain
      // file (a pipe would hang the opening, a link lead elsewhere).
      fd = open(lockName.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
      error = errno;
      if (fd < 0 && error == ENOENT) continue;  // let go of meanwhile
      struct stat found;
      if ((fd < 0 && error == ELOOP) || (fd >= 0 && (fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)))) {
        if (fd >= 0) close(fd);
        failure = "its lock file " + lockName + " is not a plain file; remove it";
        return false;
      }
    }
    if (fd < 0 && (error == EACCES || error == EPERM || error == EROFS)) {
      // A folder that takes no new file: the named file itself, if there
      // is one.
      if (!exists) return true;
      fd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 && errno == EACCES) fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
      error = errno;
      named = true;
    }
    if (fd < 0) {
      failure = failureText(error);
      return false;
    }
    if (!lockWaiting(fd, beforeWait, waited)) {
      failure = systemText(errno);
      if (made) forget(lockName);
      close(fd);
      return false;
    }
    if (named) {
      fd_ = fd;
      return true;
    }
    // The run that held the lock may have removed the lock file on letting
    // go: then the lock is on a file no other run finds, and taken anew.
    struct stat locked;
    struct stat current;
    if (fstat(fd, &locked) == 0 && stat(lockName.c_str(), &current) == 0 && current.st_dev == locked.st_dev &&
        current.st_ino == locked.st_ino) {
      fd_ = fd;
      if (made) lockName_ = lockName;
      return true;
    }
    close(fd);
  }
}

// Removes a lock file this run made and no longer needs.
void NameLock::forget(const std::string& lockName) {
  unlink(lockName.c_str());
  clearPending(pendingSlot_);
}

void NameLock::release() {
  if (fd_ < 0) return;
  // Removed while still held, so that a run waiting for the lock finds that
  // its file is gone and makes a new one.
  if (!lockName_.empty()) {
    forget(lockName_);
    lockName_.clear();
  }
  close(fd_);
  fd_ = -1;
}

std::string lockKeyOf(const std::string& name) {
  std::string target;
  int error = 0;
  if (!followLinks(name, target, error)) target = name;
  std::error_code failed;
  std::filesystem::path path = std::filesystem::absolute(target, failed);
  if (failed) return target;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, failed);
  return failed ? path.string() : canonical.string();
}

}  // namespace zelmo
