#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/interruption.h"
#include "platform/interruption_win32.h"
#include "platform/temporary_slots.h"

namespace connbar {
namespace {

// The handler runs on a thread of its own while the run may go on: it
// reads a slot's path only after the slot is marked used, and the path is
// written before that and not again until the slot is free.
constexpr std::size_t kLongestPath = 32767;

struct TemporarySlot {
  std::atomic<bool> used{false};
  wchar_t path[kLongestPath + 1] = {};
};

TemporarySlot g_temporaries[kSlots];
char g_restore[32] = {};
std::atomic<DWORD> g_restore_size{0};
std::atomic<HANDLE> g_console{INVALID_HANDLE_VALUE};
std::atomic<DWORD> g_console_mode{0};
std::atomic<HANDLE> g_attributes_console{INVALID_HANDLE_VALUE};
std::atomic<WORD> g_attributes{0};

// The exit status of a process ended by Ctrl-C.
constexpr UINT kControlCExit = 0xC000013A;

BOOL WINAPI OnInterruption(DWORD) {
  for (TemporarySlot& slot : g_temporaries) {
    if (slot.used.load(std::memory_order_acquire)) ::DeleteFileW(slot.path);
  }
  const HANDLE console = g_console;
  if (console != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    if (g_restore_size > 0) ::WriteConsoleA(console, g_restore, g_restore_size, &written, nullptr);
    ::SetConsoleMode(console, g_console_mode);
  }
  const HANDLE drawn = g_attributes_console;
  if (drawn != INVALID_HANDLE_VALUE) ::SetConsoleTextAttribute(drawn, g_attributes);
  ::ExitProcess(kControlCExit);
  return TRUE;
}

}  // namespace

void InstallInterruptionHandlers() { ::SetConsoleCtrlHandler(OnInterruption, TRUE); }

void SetTerminalRestore(std::string_view bytes, bool) {
  const std::size_t size = std::min(bytes.size(), sizeof g_restore);
  std::memcpy(g_restore, bytes.data(), size);
  g_restore_size = static_cast<DWORD>(size);
}

void RestoreConsoleAttributesOnInterruption(HANDLE console, WORD attributes) {
  g_attributes = attributes;
  g_attributes_console = console;
}

void RestoreConsoleModeOnInterruption(HANDLE console, DWORD mode) {
  g_console_mode = mode;
  g_console = console;
}

// The handler runs on a thread of its own and cannot be held back: a name
// is registered before its file is made, and removing one never made does
// no harm.
namespace {

class WindowsInterruptions final : public Interruptions {
 public:
  void WithHeld(const std::function<void()>& step) override { step(); }

  Result<int> RegisterTemporary(const std::filesystem::path& path) override {
    const std::wstring& name = path.native();
    if (name.size() > kLongestPath) return Status::Failure(StatusKind::kTooLarge, "");
    for (int slot = 0; slot < kSlots; ++slot) {
      if (g_temporaries[slot].used.load(std::memory_order_acquire)) continue;
      std::wmemcpy(g_temporaries[slot].path, name.c_str(), name.size() + 1);
      g_temporaries[slot].used.store(true, std::memory_order_release);
      return slot;
    }
    return Status::Failure(StatusKind::kNoSpace, "");
  }

  void ReleaseTemporary(int slot) override {
    if (slot >= 0 && slot < kSlots) g_temporaries[slot].used.store(false, std::memory_order_release);
  }
};

}  // namespace

std::unique_ptr<Interruptions> MakeHostInterruptions() { return std::make_unique<WindowsInterruptions>(); }

}  // namespace connbar
