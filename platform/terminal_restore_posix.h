#ifndef CONNBAR_PLATFORM_TERMINAL_RESTORE_POSIX_H_
#define CONNBAR_PLATFORM_TERMINAL_RESTORE_POSIX_H_

#include <sys/types.h>

#include <cstddef>

namespace connbar {

// The calls RestoreTerminalOutput makes, so that a test can answer them as a
// full or busy terminal does.
struct RawOutput {
  ssize_t (*write)(int fd, const void* bytes, std::size_t size);
  int (*flush)(int fd);     // drops what is written but not yet sent (tcflush)
  void (*restart)(int fd);  // restarts output that Ctrl-S stopped (tcflow)
  // Whether this process is in the terminal's foreground group: from the
  // background every call above would stop the run (SIGTTOU) instead of
  // letting it end, and the terminal is the foreground job's to set.
  bool (*in_foreground)(int fd);
};

// Gives the terminal on fd its colour back when the run is interrupted,
// with async-signal-safe calls only and without waiting. A terminal whose
// foreground is another job's is left untouched. On a terminal the
// output still pending is dropped, output stopped by Ctrl-S is restarted,
// a CAN ends any escape sequence left
// half-written, and the reset follows; a short write or one refused for
// now (EAGAIN, EINTR) is tried again, a bounded number of times. Elsewhere
// (a pipe or file nobody reads) the reset is tried once and given up
// rather than held. Returns whether the reset was written whole.
bool RestoreTerminalOutput(int fd, bool is_terminal, const char* reset, std::size_t size,
                           const RawOutput& output);

// The calls of the system itself.
RawOutput SystemOutput();

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_TERMINAL_RESTORE_POSIX_H_
