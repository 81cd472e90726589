// The C++ runtime's thread library (winpthreads) imports GetTickCount64,
// which Windows has only since Vista; a board runs natively on XP. The
// import is answered here instead, from GetTickCount, so that the program
// starts on XP: the linker finds this definition of the import's address
// before the one of kernel32's import library.

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace {

// GetTickCount wraps every 49.7 days; the last value seen tells how often
// it has wrapped, which holds as long as it is asked once in that time
// (a run lasts seconds).
std::atomic<std::uint64_t> g_last_ticks{0};

ULONGLONG WINAPI WrapSafeTickCount64() {
  const std::uint32_t now = ::GetTickCount();
  std::uint64_t last = g_last_ticks.load();
  for (;;) {
    std::uint64_t ticks = (last & ~std::uint64_t{0xFFFFFFFF}) | now;
    if (ticks < last) ticks += std::uint64_t{1} << 32;
    if (g_last_ticks.compare_exchange_weak(last, ticks)) return ticks;
  }
}

}  // namespace

extern "C" {
// The address an import of GetTickCount64 is called through, by its name
// in the 32-bit import libraries.
void* g_get_tick_count64 __asm__("__imp__GetTickCount64@0") = reinterpret_cast<void*>(&WrapSafeTickCount64);
}
