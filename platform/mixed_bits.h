#ifndef CONNBAR_PLATFORM_MIXED_BITS_H_
#define CONNBAR_PLATFORM_MIXED_BITS_H_

#include <atomic>
#include <chrono>
#include <cstdint>

namespace connbar {

// SplitMix64's finalizer: every bit of the input moves every bit of the
// output.
constexpr std::uint64_t MixBits(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Bits that differ between processes and calls, from what a process has
// without asking the system for randomness: the clocks to the nanosecond,
// its id, where its stack and code lie (randomised on most hosts) and a
// count of the calls.
inline std::uint64_t MixedBits(std::uint64_t process_id) {
  static std::atomic<std::uint64_t> calls{0};
  const int on_the_stack = 0;
  std::uint64_t x = MixBits(
      static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  x = MixBits(x ^ static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  x = MixBits(x ^ process_id);
  x = MixBits(x ^ reinterpret_cast<std::uintptr_t>(&on_the_stack));
  x = MixBits(x ^ reinterpret_cast<std::uintptr_t>(&calls));
  return MixBits(x ^ ++calls);
}

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_MIXED_BITS_H_
