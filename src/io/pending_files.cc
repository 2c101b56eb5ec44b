#include "io/pending_files.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace zelmo {

namespace {

// Two outputs (the output file and the report), each with its temporary
// file and its earlier file kept aside, and a lock for each.
constexpr int PENDING_SLOTS = 6;

// A slot is free, being filled, or holds a name the handler may remove.
enum SlotState : int { FREE, FILLING, NOTED };

char pendingNames[PENDING_SLOTS][PATH_MAX + 1];
std::atomic<int> slotStates[PENDING_SLOTS];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

}  // namespace

int notePending(const std::string& name) {
  if (name.size() > PATH_MAX) return -1;
  for (int slot = 0; slot < PENDING_SLOTS; ++slot) {
    int free = FREE;
    if (!slotStates[slot].compare_exchange_strong(free, FILLING)) continue;
    std::memcpy(pendingNames[slot], name.c_str(), name.size() + 1);
    slotStates[slot].store(NOTED);  // the name before the flag
    return slot;
  }
  return -1;
}

void clearPending(int& slot) {
  if (slot >= 0) slotStates[slot].store(FREE);
  slot = -1;
}

SignalsHeldHere::SignalsHeldHere() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, &before_);
}

SignalsHeldHere::~SignalsHeldHere() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

void removePending() {
  for (int slot = 0; slot < PENDING_SLOTS; ++slot)
    if (slotStates[slot].load() == NOTED) unlink(pendingNames[slot]);
}

}  // namespace zelmo
