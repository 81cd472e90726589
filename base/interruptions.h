#ifndef CONNBAR_BASE_INTERRUPTIONS_H_
#define CONNBAR_BASE_INTERRUPTIONS_H_

#include <filesystem>
#include <functional>

#include "base/status.h"

namespace connbar {

// What an interruption (a signal, Ctrl-C, a closed console) does to the
// files the run is making: it removes the temporaries registered here.
// Handed to the run by main, so that tests can hand in their own.
class Interruptions {
 public:
  virtual ~Interruptions() = default;

  // Runs step with interruptions held back, so that what it makes and
  // registers is whole before the handler can look.
  virtual void WithHeld(const std::function<void()>& step) = 0;
  // A temporary file that an interruption removes, until it is released;
  // its slot, or why not: kNoSpace when every slot is taken, kTooLarge
  // for a path too long to hold, each without words.
  virtual Result<int> RegisterTemporary(const std::filesystem::path& path) = 0;
  virtual void ReleaseTemporary(int slot) = 0;
};

}  // namespace connbar

#endif  // CONNBAR_BASE_INTERRUPTIONS_H_
