// Diagnostics held instead of raised, so that a step whose result is kept
// can raise the same diagnostics again, in the same order, each time the
// result is used.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "record/diagnostics.h"

namespace zelmo {

class HeldDiagnostics {
 public:
  // The most details a held diagnostic has.
  static constexpr std::size_t MOST_DETAILS = 2;

  void clear() {
    held_.clear();
    details_.clear();
  }
  // The count held so far: a step's diagnostics are those from the count
  // before it to the count after it.
  std::size_t size() const { return held_.size(); }

  void hold(Diagnostic id, std::initializer_list<std::string_view> details = {}) {
    Held held{id, 0, static_cast<std::uint32_t>(details_.size()), {}};
    for (std::string_view detail : details) {
      if (held.count == MOST_DETAILS) break;
      held.sizes[held.count++] = static_cast<std::uint32_t>(detail.size());
      details_ += detail;
    }
    held_.push_back(held);
  }

  // Raises the held diagnostics from `first` to before `last`.
  void raise(std::size_t first, std::size_t last, RunContext& run) const {
    for (std::size_t i = first; i < last; ++i) {
      const Held& held = held_[i];
      std::string_view one(details_.data() + held.at, held.sizes[0]);
      std::string_view two(one.data() + one.size(), held.sizes[1]);
      switch (held.count) {
        case 0: raiseDiagnostic(run, held.id); break;
        case 1: raiseDiagnostic(run, held.id, {one}); break;
        default: raiseDiagnostic(run, held.id, {one, two}); break;
      }
    }
  }
  void raiseAll(RunContext& run) const { raise(0, size(), run); }

 private:
  struct Held {
    Diagnostic id;
    std::uint8_t count;  // of details
    std::uint32_t at;    // where the details start in details_, one after the other
    std::uint32_t sizes[MOST_DETAILS];
  };
  std::vector<Held> held_;
  std::string details_;
};

}  // namespace zelmo
