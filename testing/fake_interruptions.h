#ifndef CONNBAR_TESTING_FAKE_INTERRUPTIONS_H_
#define CONNBAR_TESTING_FAKE_INTERRUPTIONS_H_

#include <functional>
#include <optional>
#include <set>

#include "base/interruptions.h"

namespace connbar::testing {

// An interruption handler in memory: the temporaries it would remove, and
// whether a step runs with interruptions held.
class FakeInterruptions final : public Interruptions {
 public:
  void WithHeld(const std::function<void()>& step) override {
    ++held;
    step();
    --held;
  }
  Result<int> RegisterTemporary(const std::filesystem::path&) override {
    if (refuse_registration) return Status::Failure(*refuse_registration, "");
    registered.insert(next_slot_);
    return next_slot_++;
  }
  void ReleaseTemporary(int slot) override { registered.erase(slot); }

  std::set<int> registered;  // temporaries an interruption would remove, by slot
  int held = 0;              // how deep interruptions are held now
  std::optional<StatusKind> refuse_registration;

 private:
  int next_slot_ = 0;
};

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_FAKE_INTERRUPTIONS_H_
