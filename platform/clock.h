#ifndef CONNBAR_PLATFORM_CLOCK_H_
#define CONNBAR_PLATFORM_CLOCK_H_

namespace connbar {

// A moment of the local clock, as the calendar shows it.
struct LocalTime {
  int year = 0;    // all digits, 1994
  int month = 0;   // 1 to 12
  int day = 0;     // 1 to 31
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
};

// The system's current local date and time.
LocalTime CurrentLocalTime();

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_CLOCK_H_
