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

}  // namespace connbar

#endif  // CONNBAR_BASE_PROCESS_IDENTITY_H_
