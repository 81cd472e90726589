#ifndef CONNBAR_PLATFORM_INTERRUPTION_H_
#define CONNBAR_PLATFORM_INTERRUPTION_H_

#include <filesystem>
#include <functional>
#include <string_view>

#include "base/status.h"

namespace connbar {

// When the run is interrupted (SIGINT, SIGTERM, SIGHUP, SIGQUIT; Ctrl-C,
// Ctrl-Break or a closed console on Windows), the temporary charts are
// removed, the terminal gets its colours and modes back (without waiting:
// a blocked console is skipped), and the process ends as that interruption
// asks. A write past a file-size limit fails (EFBIG) instead of ending
// the process.
void InstallInterruptionHandlers();

// What the terminal is given on an interruption to get its colour back,
// and whether the console is a real terminal (which may hold output still
// pending, and an escape sequence half-written) or a file or pipe.
void SetTerminalRestore(std::string_view bytes, bool on_terminal);

// Runs step with the interruptions held back (on POSIX the handled signals
// blocked), so that what it makes and registers is done whole before a
// handler can look.
void WithInterruptionsHeld(const std::function<void()>& step);

// A temporary chart to remove on an interruption, until it is forgotten.
// Removing one that was never made does no harm. Returns its slot, or why
// it cannot be registered: every slot taken, or a path too long to hold.
Result<int> RememberTemporaryChart(const std::filesystem::path& path);
void ForgetTemporaryChart(int slot);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_INTERRUPTION_H_
