#ifndef CONNBAR_TESTING_RUN_BINARY_POSIX_H_
#define CONNBAR_TESTING_RUN_BINARY_POSIX_H_

// Runs of the built binary that go on side by side, and signals sent to them.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>

#include "testing/test_util.h"

namespace connbar::testing {

class StartedRun {
 public:
  explicit StartedRun(const RunOptions& options);
  ~StartedRun();
  StartedRun(const StartedRun&) = delete;
  StartedRun& operator=(const StartedRun&) = delete;

  pid_t pid() const { return pid_; }
  // Whether the run ends within the time given.
  bool EndsWithin(std::chrono::milliseconds time);
  // Waits for the run to end; a run ended by a signal has exit code 128 + its number.
  RunResult Wait();

 private:
  RunOptions options_;
  std::unique_ptr<TempDir> capture_;
  int pipe_read_ = -1;
  int ended_read_ = -1;  // reads as ended once the run is gone
  pid_t pid_ = -1;
  std::optional<int> status_;  // once the run has ended
};

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_RUN_BINARY_POSIX_H_
