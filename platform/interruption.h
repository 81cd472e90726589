#ifndef CONNBAR_PLATFORM_INTERRUPTION_H_
#define CONNBAR_PLATFORM_INTERRUPTION_H_

#include <memory>
#include <string_view>

#include "base/interruptions.h"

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

// The handlers' side of the run: holding them back (on POSIX the handled
// signals blocked) and the temporary charts they remove. Removing one that
// was never made does no harm.
std::unique_ptr<Interruptions> MakeHostInterruptions();

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_INTERRUPTION_H_
