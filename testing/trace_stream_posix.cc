/*
 * Reads a trace from a named pipe and waits for a given text in it. Both public waits call
 * WaitFor, which searches what is in unread_ and polls for more until the deadline. A match
 * discards everything up to its line's end, so waits must follow the order of the events.
 */
#include "testing/trace_stream_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace connbar::testing {

TraceStream::TraceStream() : path_(dir_ / "trace") {
  if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  // Opened without waiting for strace to open its end.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("cannot open the trace pipe");
}

TraceStream::~TraceStream() { ::close(fd_); }

std::optional<std::string> TraceStream::WaitForLine(std::string_view text,
                                                    std::chrono::milliseconds deadline) {
  return WaitFor(text, false, deadline);
}

std::optional<std::string> TraceStream::WaitForCallStart(std::string_view text,
                                                         std::chrono::milliseconds deadline) {
  return WaitFor(text, true, deadline);
}

std::optional<std::string> TraceStream::WaitFor(std::string_view text, bool partial,
                                                std::chrono::milliseconds deadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // The search starts afresh after each read, as the new bytes may complete a line seen before.
    for (std::size_t start = 0; start < unread_.size();) {
      const std::size_t line_end = unread_.find('\n', start);
      if (line_end == std::string::npos && !partial) break;
      const std::size_t end = line_end == std::string::npos ? unread_.size() : line_end;
      const std::string line = unread_.substr(start, end - start);
      if (line.find(text) != std::string::npos) {
        // Lines before the match go too. After a partial match, the rest of that line counts as a
        // line of its own when it comes.
        unread_.erase(0, std::min(end + 1, unread_.size()));
        return line;
      }
      start = end + 1;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd ready{fd_, POLLIN, 0};
    // A timeout or an interrupted poll returns to the deadline check above, which decides.
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got > 0) {
      unread_.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 && (ready.revents & POLLHUP)) {
      return std::nullopt;  // strace has ended
    }
  }
}

}  // namespace connbar::testing
