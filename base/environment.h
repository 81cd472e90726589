#ifndef CONNBAR_BASE_ENVIRONMENT_H_
#define CONNBAR_BASE_ENVIRONMENT_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace connbar {

// Looks up an environment variable; no value when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Writes one line of code-page-437 text on the error stream, through the
// same gate as console text, so that no control byte reaches a terminal.
using ErrorLineWriter = std::function<void(std::string_view line)>;

}  // namespace connbar

#endif  // CONNBAR_BASE_ENVIRONMENT_H_
