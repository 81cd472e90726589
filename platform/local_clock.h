#ifndef CONNBAR_PLATFORM_LOCAL_CLOCK_H_
#define CONNBAR_PLATFORM_LOCAL_CLOCK_H_

#include <chrono>
#include <cstdint>

#include "base/clock.h"

namespace connbar {

// The system's current local date and time, or why it cannot be had: on
// POSIX from time() and localtime_r(), on Windows from GetLocalTime().
Result<LocalTime> CurrentLocalTime();

// A pause this long in which this process leaves the CPU.
void PauseFor(std::chrono::microseconds pause);

// The host's clock in seconds since 1970.
std::int64_t SecondsNow();

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_LOCAL_CLOCK_H_
