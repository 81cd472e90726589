#ifndef CONNBAR_BASE_ENVIRONMENT_H_
#define CONNBAR_BASE_ENVIRONMENT_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace connbar {

// Looks up an environment variable; no value when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// How much a line of the error stream matters, as syslog numbers it: a
// journal shows a failed night by it (journalctl -p err).
enum class LinePriority {
  kFailure = 3,     // a failure that stopped the run or a usage error, and what it says
  kIncomplete = 4,  // a note of a run that completed in part
  kHint = 5,        // a hint on the command line that changes nothing
};

// Writes one line of code-page-437 text on the error stream, through the
// same gate as console text, so that no control byte reaches a terminal.
using ErrorLineWriter = std::function<void(std::string_view line, LinePriority priority)>;

}  // namespace connbar

#endif  // CONNBAR_BASE_ENVIRONMENT_H_
