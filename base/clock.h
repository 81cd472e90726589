#ifndef CONNBAR_BASE_CLOCK_H_
#define CONNBAR_BASE_CLOCK_H_

#include <chrono>
#include <cstdint>
#include <functional>

#include "base/status.h"

namespace connbar {

// A moment of the local clock, as the calendar shows it.
struct LocalTime {
  int year = 0;                   // all digits, 1994
  int month = 0;                  // 1 to 12
  int day = 0;                    // 1 to 31
  int hour = 0;                   // 0 to 23
  int minute = 0;                 // 0 to 59
  int second = 0;                 // 0 to 60 (a leap second)
  int utc_offset_minutes = 0;     // local time less UTC: 60 in Berlin in winter
  std::int64_t unix_seconds = 0;  // the same moment as seconds since 1970 (UTC)
};

// The local date and time now, or why the clock could not be read or
// turned into a date.
using WallClock = std::function<Result<LocalTime>()>;

// A pause of this long in which this process leaves the CPU: given to a
// board still writing the last record of a file connbar reads.
using Pause = std::function<void(std::chrono::microseconds)>;

// A clock that only goes forward, for pacing screen updates.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

}  // namespace connbar

#endif  // CONNBAR_BASE_CLOCK_H_
