#ifndef CONNBAR_BASE_PROCESS_IDENTITY_H_
#define CONNBAR_BASE_PROCESS_IDENTITY_H_

#include <cstdint>
#include <functional>
#include <string>

namespace connbar {

// Who runs connbar, asked once at the start.
struct ProcessIdentity {
  long process_id = 0;
  bool has_users = false;  // whether the host has users and owners
  std::uint32_t effective_user = 0;
  std::uint32_t new_file_mode = 0666;  // what the umask leaves of 0666
};

// The name of the user with a number, as the host has it; empty when it
// has none.
using UserNameLookup = std::function<std::string(std::uint32_t user)>;

// What a temporary file's name is made of: bits no other process draws
// alike, and the host's clock in seconds since 1970. Tests hand in their
// own; by default, a count and the start of 1970.
struct TemporaryNameSources {
  std::function<std::uint64_t()> unique_bits = [count = std::uint64_t{0}]() mutable { return ++count; };
  std::function<std::int64_t()> seconds_now = [] { return std::int64_t{0}; };
};

}  // namespace connbar

#endif  // CONNBAR_BASE_PROCESS_IDENTITY_H_
