#include "platform/local_clock.h"

#include <chrono>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/types.h>

#include <cerrno>
#include <cstring>
#include <ctime>

// A board's clock runs past 2038 and its log past 2 GiB on 32-bit hosts
// too: the build asks for 64-bit time and file offsets everywhere.
static_assert(sizeof(std::time_t) >= 8, "time_t must be 64 bits: build with _TIME_BITS=64");
static_assert(sizeof(off_t) >= 8, "off_t must be 64 bits: build with _FILE_OFFSET_BITS=64");
#endif

namespace connbar {

#ifdef _WIN32

// The calendar of the Windows API, which has no year 2038 (msvcrt's
// time() of a 32-bit build has).
Result<LocalTime> CurrentLocalTime() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  // The offset in force: the bias is UTC less local time, in minutes.
  TIME_ZONE_INFORMATION zone{};
  const DWORD zone_kind = ::GetTimeZoneInformation(&zone);
  long bias = zone.Bias;
  if (zone_kind == TIME_ZONE_ID_DAYLIGHT) bias += zone.DaylightBias;
  if (zone_kind == TIME_ZONE_ID_STANDARD) bias += zone.StandardBias;
  return LocalTime{now.wYear,
                   now.wMonth,
                   now.wDay,
                   now.wHour,
                   now.wMinute,
                   now.wSecond,
                   static_cast<int>(zone_kind == TIME_ZONE_ID_INVALID ? 0 : -bias),
                   SecondsNow()};
}

#else

Result<LocalTime> CurrentLocalTime() {
  errno = 0;
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) {
    return Status::Failure(StatusKind::kIo, std::strerror(errno ? errno : EOVERFLOW));
  }
  std::tm calendar{};
  if (!localtime_r(&now, &calendar)) {
    return Status::Failure(StatusKind::kIo, std::strerror(errno ? errno : EOVERFLOW));
  }
  return LocalTime{calendar.tm_year + 1900,
                   calendar.tm_mon + 1,
                   calendar.tm_mday,
                   calendar.tm_hour,
                   calendar.tm_min,
                   calendar.tm_sec,
                   static_cast<int>(calendar.tm_gmtoff / 60),
                   static_cast<std::int64_t>(now)};
}

#endif

void PauseFor(std::chrono::microseconds pause) {
#ifdef _WIN32
  ::Sleep(static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(pause).count()));
#else
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(pause);
  const timespec wait{static_cast<std::time_t>(seconds.count()),
                      static_cast<long>(std::chrono::nanoseconds(pause - seconds).count())};
  ::nanosleep(&wait, nullptr);
#endif
}

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace connbar
