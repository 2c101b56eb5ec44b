// An advisory lock on a file's name, held by a run from before it writes
// the file until it ends, so that two runs on one output take turns and an
// output and its report always come from one run. The lock is a small file
// beside the named one (".NAME.zelmo-lock"), removed when the lock is let
// go; where the folder takes no new file, the named file itself is locked.
// On Windows the lock file is locked with LockFileEx.
#pragma once

#include <functional>
#include <string>

namespace zelmo {

class NameLock {
 public:
  NameLock() = default;
  NameLock(const NameLock&) = delete;
  NameLock& operator=(const NameLock&) = delete;
  ~NameLock();
  // Takes the lock on `name` (links followed to the file they name). When
  // another run holds it, calls `beforeWait` once and waits. False with
  // `failure` set when no lock can be had at all.
  bool take(const std::string& name, const std::function<void()>& beforeWait, std::string& failure);
  void release();

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
  int pendingSlot_ = -1;  // where a signal finds the lock file's name
#endif
  std::string lockName_;  // the lock file this run made; empty when it made none
  void forget(const std::string& lockName);
};

// The lock's file name for `name`, links followed: the same for every
// spelling of one file.
std::string lockKeyOf(const std::string& name);

}  // namespace zelmo
