#include "platform/terminal_restore_posix.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace connbar {
namespace {

// Tries enough for a terminal whose buffer was just emptied; few enough
// that a terminal stopped for good (Ctrl-S) never holds the end up.
constexpr int kAttempts = 64;

// CAN (0x18): a terminal drops the escape sequence it is in the middle of.
constexpr char kCancel = '\x18';

bool WriteWhole(int fd, const char* bytes, std::size_t size, int attempts, const RawOutput& output) {
  for (int attempt = 0; size > 0 && attempt < attempts; ++attempt) {
    const ssize_t put = output.write(fd, bytes, size);
    if (put > 0) {
      bytes += put;
      size -= static_cast<std::size_t>(put);
    } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    }
  }
  return size == 0;
}

}  // namespace

bool RestoreTerminalOutput(int fd, bool is_terminal, const char* reset, std::size_t size,
                           const RawOutput& output) {
  const int saved_errno = errno;
  bool whole = false;
  if (is_terminal && !output.in_foreground(fd)) {
    whole = true;
  } else if (is_terminal) {
    output.flush(fd);
    output.restart(fd);
    whole = WriteWhole(fd, &kCancel, 1, kAttempts, output) && WriteWhole(fd, reset, size, kAttempts, output);
  } else {
    whole = WriteWhole(fd, reset, size, 1, output);
  }
  errno = saved_errno;
  return whole;
}

RawOutput SystemOutput() {
  return {[](int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); },
          [](int fd) { return ::tcflush(fd, TCOFLUSH); },
          [](int fd) {
            // Only TCOOFF then TCOON undoes a Ctrl-S on Linux; TCOON alone
            // leaves the writes refused.
            ::tcflow(fd, TCOOFF);
            ::tcflow(fd, TCOON);
          },
          [](int fd) { return ::tcgetpgrp(fd) == ::getpgrp(); }};
}

}  // namespace connbar
