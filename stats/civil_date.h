#ifndef CONNBAR_STATS_CIVIL_DATE_H_
#define CONNBAR_STATS_CIVIL_DATE_H_

#include <cstdint>
#include <string>

namespace connbar {

// A day of the Gregorian calendar.
struct CivilDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
};

// Whether year, month and day name a real day: no 31 April, no 29
// February of a common year.
bool IsRealDate(int year, int month, int day);

// Days since 1 January 1970 (negative before it), and back.
std::int64_t DayNumber(const CivilDate& date);
CivilDate DateOfDay(std::int64_t day_number);

// 0 for Monday to 6 for Sunday.
int WeekdayOf(std::int64_t day_number);

// "Jan" to "Dec".
const char* MonthAbbrev(int month);

// "Mon" to "Sun", 0 for Monday as WeekdayOf counts.
const char* WeekdayAbbrev(int weekday);

// As the charts show a date: " 5 Dec 2026" (the day right-aligned in 2).
std::string ShownDateText(const CivilDate& date);

// As data gives one: "2026-12-05".
std::string IsoDateText(const CivilDate& date);

}  // namespace connbar

#endif  // CONNBAR_STATS_CIVIL_DATE_H_
