#include "platform/terminal_restore_posix.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace connbar {
namespace {

// A terminal that answers each write as the test says: -1 with an errno,
// or that many bytes taken (0 meaning all).
struct ScriptedTerminal {
  explicit ScriptedTerminal(std::vector<std::pair<ssize_t, int>> script = {}) : answers(std::move(script)) {}
  std::vector<std::pair<ssize_t, int>> answers;  // (taken or -1, errno)
  std::size_t next = 0;
  std::string received;
  std::vector<std::string> calls;
};
ScriptedTerminal* g_terminal = nullptr;

RawOutput Scripted() {
  return {[](int, const void* bytes, std::size_t size) -> ssize_t {
            ScriptedTerminal& t = *g_terminal;
            t.calls.push_back("write");
            const auto [taken, error] =
                t.next < t.answers.size() ? t.answers[t.next] : std::pair<ssize_t, int>{0, 0};
            ++t.next;
            if (taken < 0) {
              errno = error;
              return -1;
            }
            const std::size_t n = taken == 0 ? size : std::min(size, static_cast<std::size_t>(taken));
            t.received.append(static_cast<const char*>(bytes), n);
            return static_cast<ssize_t>(n);
          },
          [](int) {
            g_terminal->calls.push_back("flush");
            return 0;
          }};
}

constexpr char kReset[] = "\x1B[22;39;25m";

// The reset a busy terminal first refuses, then takes in part, still
// arrives whole, after the pending output is dropped and a CAN ends a
// sequence the interrupted run left half-written.
TEST(RestoreTerminalOutputTest, ABusyTerminalStillGetsTheWholeReset) {
  ScriptedTerminal terminal({{0, 0}, {-1, EAGAIN}, {3, 0}, {-1, EINTR}, {0, 0}});
  g_terminal = &terminal;
  errno = ENOTTY;
  EXPECT_TRUE(RestoreTerminalOutput(1, true, kReset, sizeof kReset - 1, Scripted()));
  EXPECT_EQ(terminal.received, std::string("\x18") + kReset);
  EXPECT_EQ(terminal.calls.front(), "flush");
  EXPECT_EQ(errno, ENOTTY) << "the interrupted code's errno is left as it was";
}

// A terminal that never takes a byte (stopped by Ctrl-S) is given up after
// a bounded number of tries; a pipe or file nobody reads after one.
TEST(RestoreTerminalOutputTest, WhatNeverTakesTheResetIsGivenUpWithoutWaiting) {
  ScriptedTerminal stopped(std::vector<std::pair<ssize_t, int>>(1000, {-1, EAGAIN}));
  g_terminal = &stopped;
  EXPECT_FALSE(RestoreTerminalOutput(1, true, kReset, sizeof kReset - 1, Scripted()));
  EXPECT_LE(stopped.next, 128u);
  ScriptedTerminal pipe({{-1, EAGAIN}});
  g_terminal = &pipe;
  EXPECT_FALSE(RestoreTerminalOutput(1, false, kReset, sizeof kReset - 1, Scripted()));
  EXPECT_EQ(pipe.calls, std::vector<std::string>{"write"});
  ScriptedTerminal file;
  g_terminal = &file;
  EXPECT_TRUE(RestoreTerminalOutput(1, false, kReset, sizeof kReset - 1, Scripted()));
  EXPECT_EQ(file.received, kReset) << "no CAN into a file or pipe";
}

}  // namespace
}  // namespace connbar
