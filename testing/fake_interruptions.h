#ifndef CONNBAR_TESTING_FAKE_INTERRUPTIONS_H_
#define CONNBAR_TESTING_FAKE_INTERRUPTIONS_H_

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "base/interruptions.h"

namespace connbar::testing {

// An interruption handler in memory: the temporaries it would remove, and
// an interruption a test raises, delivered at once or, while held, when
// the hold ends, as a blocked signal is.
class FakeInterruptions final : public Interruptions {
 public:
  void WithHeld(const std::function<void()>& step) override {
    ++held;
    step();
    if (--held == 0 && pending_) Deliver();
  }
  Result<int> RegisterTemporary(const std::filesystem::path& path) override {
    if (refuse_registration) return Status::Failure(*refuse_registration, "");
    registered.emplace(next_slot_, path);
    return next_slot_++;
  }
  void ReleaseTemporary(int slot) override { registered.erase(slot); }

  // An interruption: each registered temporary goes to remove.
  void Interrupt() {
    pending_ = true;
    if (held == 0) Deliver();
  }

  std::map<int, std::filesystem::path> registered;  // temporaries an interruption would remove, by slot
  int held = 0;                                     // how deep interruptions are held now
  std::optional<StatusKind> refuse_registration;
  std::function<void(const std::filesystem::path&)> remove = [](const std::filesystem::path&) {};

 private:
  void Deliver() {
    pending_ = false;
    for (const auto& [slot, path] : registered) remove(path);
  }
  bool pending_ = false;
  int next_slot_ = 0;
};

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_FAKE_INTERRUPTIONS_H_
