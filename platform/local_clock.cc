/*
 * Reads the system clock once and splits it into local calendar fields, down to the minute.
 */
#include "platform/local_clock.h"

#include <ctime>

namespace connbar {

LocalTime CurrentLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm calendar{};
#ifdef _WIN32
  localtime_s(&calendar, &now);
#else
  localtime_r(&now, &calendar);
#endif
  // A tm counts years from 1900 and months from 0.
  return LocalTime{calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour,
                   calendar.tm_min};
}

}  // namespace connbar
