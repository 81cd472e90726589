#include "platform/terminal_restore_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/interruption.h"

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
  bool foreground = true;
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
          },
          [](int) { g_terminal->calls.push_back("restart"); }, [](int) { return g_terminal->foreground; }};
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
  EXPECT_EQ(terminal.calls[0], "flush");
  EXPECT_EQ(terminal.calls[1], "restart");
  EXPECT_EQ(errno, ENOTTY) << "the interrupted code's errno is left as it was";
}

// A run in the background leaves the terminal to the foreground job: no
// call at all, each of which would stop it (SIGTTOU) rather than end it.
TEST(RestoreTerminalOutputTest, FromTheBackgroundTheTerminalIsLeftAlone) {
  ScriptedTerminal terminal;
  terminal.foreground = false;
  g_terminal = &terminal;
  EXPECT_TRUE(RestoreTerminalOutput(1, true, kReset, sizeof kReset - 1, Scripted()));
  EXPECT_TRUE(terminal.calls.empty()) << ::testing::PrintToString(terminal.calls);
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

// A child on a pseudo-terminal of its own, in its foreground: it writes a
// colour, waits until the terminal refuses its writes (Ctrl-S typed), and
// is then killed. The reset must reach the terminal all the same, and the
// terminal's file status flags, which the handler changes, come back.
class StoppedTerminalTest : public ::testing::TestWithParam<int> {};

// Reads what the child wrote until it ends with want, or a deadline passes.
std::string ReadUntil(int master, const std::string& want) {
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!got.ends_with(want) && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

TEST_P(StoppedTerminalTest, TheColoursComeBackAfterAKillOnATerminalStoppedByCtrlS) {
  const int signal_number = GetParam();
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string slave_name = ::ptsname(master);
  const int slave = ::open(slave_name.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  termios modes{};
  ASSERT_EQ(::tcgetattr(slave, &modes), 0);
  modes.c_iflag |= IXON;
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  ASSERT_EQ(::tcsetattr(slave, TCSANOW, &modes), 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  constexpr char kPlainColours[] = "\x1B[0m";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A session of its own, the terminal its controlling one, in its
    // foreground, as a run from an interactive shell has it.
    if (::setsid() < 0 || ::ioctl(slave, TIOCSCTTY, 0) != 0 || ::dup2(slave, STDOUT_FILENO) < 0) ::_exit(3);
    InstallInterruptionHandlers();
    SetTerminalRestore(kPlainColours, true);
    if (::write(STDOUT_FILENO, "\x1B[25;93m", 9) != 9 || ::write(ready[1], "c", 1) != 1) ::_exit(4);
    // Waits until the terminal refuses a write, through a descriptor of
    // its own that does not wait.
    const int probe = ::open(slave_name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    while (::write(probe, "x", 1) == 1) {
    }
    if (errno != EAGAIN) ::_exit(5);
    if (::write(ready[1], "r", 1) != 1) ::_exit(6);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child wrote no colour";
  ASSERT_EQ(::write(master, "\x13", 1), 1);  // Ctrl-S
  ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child never saw its terminal stopped";
  ASSERT_EQ(::kill(child, signal_number), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
  EXPECT_EQ(::fcntl(slave, F_GETFL) & O_NONBLOCK, 0) << "the terminal was left not waiting";
  ASSERT_EQ(::write(master, "\x11", 1), 1);  // Ctrl-Q
  const std::string received = ReadUntil(master, std::string("\x18") + kPlainColours);
  EXPECT_TRUE(received.ends_with(std::string("\x18") + kPlainColours)) << ::testing::PrintToString(received);
  ::close(ready[0]);
  ::close(slave);
  ::close(master);
}

// A run started in the background of an interactive shell (its own
// process group, not the terminal's foreground one) and then killed, as
// `kill %1` does: it ends by the signal, never stopped for touching the
// terminal, and writes nothing more to it.
TEST(BackgroundRunTest, AKilledBackgroundRunEndsByItsSignal) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string slave_name = ::ptsname(master);
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t shell = ::fork();
  ASSERT_GE(shell, 0);
  if (shell == 0) {
    // The shell: a session on the terminal, in its foreground.
    const int slave = ::open(slave_name.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0 || ::setsid() < 0 || ::ioctl(slave, TIOCSCTTY, 0) != 0) ::_exit(3);
    int ready[2];
    if (::pipe(ready) != 0) ::_exit(4);
    const pid_t job = ::fork();
    if (job == 0) {
      // The background job: a process group of its own, as `&` makes it.
      if (::setpgid(0, 0) != 0 || ::dup2(slave, STDOUT_FILENO) < 0) ::_exit(5);
      InstallInterruptionHandlers();
      SetTerminalRestore("\x1B[0m", true);
      if (::write(ready[1], "r", 1) != 1) ::_exit(6);
      for (;;) ::pause();
    }
    char byte = 0;
    if (job < 0 || ::read(ready[0], &byte, 1) != 1 || ::kill(job, SIGTERM) != 0) ::_exit(7);
    int status = 0;
    if (::waitpid(job, &status, WUNTRACED) != job) ::_exit(8);
    if (WIFSTOPPED(status)) ::kill(job, SIGKILL);
    const char verdict = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM ? 'e' : 's';
    // Then a line of the shell's own, after anything the job wrote.
    if (::write(slave, "end", 3) != 3 || ::write(report[1], &verdict, 1) != 1) ::_exit(9);
    ::_exit(0);
  }
  ::close(report[1]);
  char verdict = 0;
  ASSERT_EQ(::read(report[0], &verdict, 1), 1) << "the shell gave no verdict";
  EXPECT_EQ(verdict, 'e') << "the killed background run was stopped, not ended";
  const std::string received = ReadUntil(master, "end");
  EXPECT_EQ(received, "end") << ::testing::PrintToString(received);
  int status = 0;
  ASSERT_EQ(::waitpid(shell, &status, 0), shell);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ::close(report[0]);
  ::close(master);
}

INSTANTIATE_TEST_SUITE_P(EachInterruption, StoppedTerminalTest,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT));

}  // namespace
}  // namespace connbar
