#ifndef CONNBAR_TESTING_TRACE_STREAM_POSIX_H_
#define CONNBAR_TESTING_TRACE_STREAM_POSIX_H_

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "testing/test_util.h"

namespace connbar::testing {

// What strace writes, as it comes: a named pipe strace is told to write to
// (-o path()), which the test reads as events, each wait with one deadline
// and no pause of its own.
class TraceStream {
 public:
  TraceStream();
  ~TraceStream();
  TraceStream(const TraceStream&) = delete;
  TraceStream& operator=(const TraceStream&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The first whole line that holds text, once it has come; none when the
  // deadline passes or the writer has gone without writing it.
  std::optional<std::string> WaitForLine(std::string_view text, std::chrono::milliseconds deadline);
  // The same for the line strace has begun and not yet ended: a call that
  // has not returned (a write held up by a full pipe) shows only its start.
  std::optional<std::string> WaitForCallStart(std::string_view text, std::chrono::milliseconds deadline);

 private:
  TempDir dir_;
  std::filesystem::path path_;
  int fd_ = -1;
  // The first line holding text, whole or (with partial) the one begun.
  std::optional<std::string> WaitFor(std::string_view text, bool partial, std::chrono::milliseconds deadline);

  std::string unread_;  // what has come and no wait has taken yet
};

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_TRACE_STREAM_POSIX_H_
