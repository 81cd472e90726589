#ifndef CONNBAR_PLATFORM_INTERRUPTION_H_
#define CONNBAR_PLATFORM_INTERRUPTION_H_

#include <filesystem>
#include <string_view>

namespace connbar {

// When the run is interrupted (SIGINT, SIGTERM, SIGHUP, SIGQUIT; Ctrl-C,
// Ctrl-Break or a closed console on Windows), the temporary charts are
// removed, the terminal gets its colours and modes back, and the process
// ends as that interruption asks.
void InstallInterruptionHandlers();

// What the terminal is given on an interruption to get its colour back.
void SetTerminalRestore(std::string_view bytes);

// A temporary chart to remove on an interruption, until it is forgotten.
// Returns its slot, or -1 when every slot is taken.
int RememberTemporaryChart(const std::filesystem::path& path);
void ForgetTemporaryChart(int slot);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_INTERRUPTION_H_
