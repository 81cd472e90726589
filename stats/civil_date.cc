/*
 * Turns calendar dates into a count of days and back, and writes dates as text. DayNumber and
 * DateOfDay undo each other for real dates; both count years from March, so January and February
 * belong to the year before. Only IsRealDate checks its input, so a date in doubt goes through it
 * first.
 */
#include "stats/civil_date.h"

#include <array>

#include "base/number_text.h"

namespace connbar {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

}  // namespace

bool IsRealDate(int year, int month, int day) {
  // The month is tested first because DaysInMonth indexes its array with it unchecked.
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// The calendar counted in eras of 400 years from 1 March 0, so that the
// leap day is the last of its year (H. Hinnant's days_from_civil).
std::int64_t DayNumber(const CivilDate& date) {
  const std::int64_t year = date.month <= 2 ? date.year - 1 : date.year;
  // Division truncates toward zero, so a negative year is first moved down: year -1 gives -400 /
  // 400, era -1, and year_of_era stays within 0 to 399.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
  // Five months from March hold 153 days, and the + 2 rounds the month starts into place: April
  // begins at 155 / 5 = 31, May at 308 / 5 = 61.
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

CivilDate DateOfDay(std::int64_t day_number) {
  const std::int64_t z = day_number + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t day_of_era = z - era * 146097;
  // Takes out the leap days passed so far before dividing by 365: the last day of an era, 146096,
  // gives (146096 - 100 + 4 - 1) / 365 = 399, not 400.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  const int month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

int WeekdayOf(std::int64_t day_number) {
  // 1 January 1970 was a Thursday, 3 from Monday.
  const std::int64_t weekday = (day_number + 3) % 7;
  // The remainder takes the sign of the dividend: day -4, a Sunday, gives -1 and then 6.
  return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

const char* MonthAbbrev(int month) {
  constexpr std::array<const char*, 12> kNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return kNames[static_cast<std::size_t>(month - 1)];
}

const char* WeekdayAbbrev(int weekday) {
  constexpr std::array<const char*, 7> kNames = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  return kNames[static_cast<std::size_t>(weekday)];
}

std::string ShownDateText(const CivilDate& date) {
  return RightAligned(date.day, 2) + " " + MonthAbbrev(date.month) + " " + RightAligned(date.year, 4);
}

std::string IsoDateText(const CivilDate& date) {
  return ZeroPadded(date.year, 4) + "-" + ZeroPadded(date.month, 2) + "-" + ZeroPadded(date.day, 2);
}

}  // namespace connbar
