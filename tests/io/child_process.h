// Checks run in a forked child process, for what a test process must not
// do to itself: drop its privileges, limit its file sizes, take a signal,
// point its standard streams elsewhere. POSIX only.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace zelmo::testing {

// The user whom permissions bind: the caller, or nobody when the tests run
// as root (who is bound by no permission). False when there is none.
struct PlainUser {
  uid_t uid = 0;
  gid_t gid = 0;
};
bool plainUser(PlainUser& user);

// Runs `check` in a forked child, as `user` when given. Gives what `check`
// returned (empty when all went well), or how the child ended when it ended
// before returning ("status 143").
std::string inChild(const std::function<std::string()>& check, const PlainUser* user = nullptr);

// The faults a check in a child finds, one a line: what inChild gives.
struct Faults {
  std::string text;
  void check(bool ok, const std::string& what) {
    if (!ok) text += what + "\n";
  }
};

// The names a folder holds, hidden ones too, sorted.
std::string namesIn(const std::string& folder);

}  // namespace zelmo::testing
