// The files a signal that ends the run removes: the temporary outputs, the
// earlier files kept aside and the lock files, as long as each is noted
// here. The signal handler (handleInterrupts, output_file.h) reads the
// names without locks or allocation.
#pragma once

#include <signal.h>

#include <string>

namespace zelmo {

// Notes `name` for removal; gives its slot, or -1 when no slot is free or
// the name is too long to keep (then a signal leaves the file behind).
int notePending(const std::string& name);
// The noted file is no longer removed by a signal; `slot` becomes -1.
void clearPending(int& slot);
// Removes every noted file. Safe inside a signal handler.
void removePending();

// Holds SIGINT, SIGTERM and SIGHUP off in the calling thread while it
// lives, so that no signal falls between making a file and noting it.
// (A noted file is removed first and forgotten after, which needs none.)
class SignalsHeldHere {
 public:
  SignalsHeldHere();
  ~SignalsHeldHere();
  SignalsHeldHere(const SignalsHeldHere&) = delete;
  SignalsHeldHere& operator=(const SignalsHeldHere&) = delete;

 private:
  sigset_t before_;
};

}  // namespace zelmo
