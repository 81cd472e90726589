#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/interruption.h"
#include "platform/temporary_slots.h"
#include "platform/terminal_restore_posix.h"

namespace connbar {
namespace {

// Everything the handler touches is set up beforehand in plain memory, so
// that it needs nothing but async-signal-safe calls.
constexpr std::size_t kLongestPath = 4096;

struct TemporarySlot {
  volatile sig_atomic_t used = 0;
  char path[kLongestPath + 1] = {};
};

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

TemporarySlot g_temporaries[kSlots];
char g_restore[32] = {};
volatile sig_atomic_t g_restore_size = 0;
volatile sig_atomic_t g_restore_on_terminal = 0;

extern "C" void OnInterruption(int signal_number) {
  for (TemporarySlot& slot : g_temporaries) {
    if (slot.used) ::unlink(slot.path);
  }
  // Written without waiting: a console nobody reads (a full pipe, a
  // terminal stopped by Ctrl-S) must not keep the run from ending.
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (g_restore_size > 0 && flags >= 0 && ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) == 0) {
    RestoreTerminalOutput(STDOUT_FILENO, g_restore_on_terminal != 0, g_restore,
                          static_cast<std::size_t>(g_restore_size), SystemOutput());
    ::fcntl(STDOUT_FILENO, F_SETFL, flags);
  }
  // The handler was installed to run once: the signal, raised again, now
  // ends the process as the shell expects.
  ::raise(signal_number);
}

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : kHandledSignals) sigaddset(&set, signal_number);
  return set;
}

}  // namespace

void InstallInterruptionHandlers() {
  // A file-size limit (ulimit -f, a quota) then fails the write with EFBIG,
  // which ends the run as a full disk does, the old bulletin kept.
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = OnInterruption;
  action.sa_flags = SA_RESETHAND;
  action.sa_mask = HandledSignals();
  for (const int signal_number : kHandledSignals) {
    struct sigaction previous {};
    // A signal the shell has us ignore (nohup, a background job) stays ignored.
    if (::sigaction(signal_number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal_number, &action, nullptr);
  }
}

void SetTerminalRestore(std::string_view bytes, bool on_terminal) {
  g_restore_size = 0;
  g_restore_on_terminal = on_terminal ? 1 : 0;
  const std::size_t size = std::min(bytes.size(), sizeof g_restore);
  std::memcpy(g_restore, bytes.data(), size);
  g_restore_size = static_cast<sig_atomic_t>(size);
}

namespace {

class PosixInterruptions final : public Interruptions {
 public:
  void WithHeld(const std::function<void()>& step) override {
    const sigset_t held = HandledSignals();
    struct Held {
      sigset_t before;
      ~Held() { ::pthread_sigmask(SIG_SETMASK, &before, nullptr); }
    } held_now{};
    ::pthread_sigmask(SIG_BLOCK, &held, &held_now.before);
    step();
  }

  Result<int> RegisterTemporary(const std::filesystem::path& path) override {
    const std::string& name = path.native();
    if (name.size() > kLongestPath) return Status::Failure(StatusKind::kTooLarge, "");
    for (int slot = 0; slot < kSlots; ++slot) {
      if (g_temporaries[slot].used) continue;
      std::memcpy(g_temporaries[slot].path, name.c_str(), name.size() + 1);
      g_temporaries[slot].used = 1;
      return slot;
    }
    return Status::Failure(StatusKind::kNoSpace, "");
  }

  void ReleaseTemporary(int slot) override {
    if (slot >= 0 && slot < kSlots) g_temporaries[slot].used = 0;
  }
};

}  // namespace

std::unique_ptr<Interruptions> MakeHostInterruptions() { return std::make_unique<PosixInterruptions>(); }

}  // namespace connbar
