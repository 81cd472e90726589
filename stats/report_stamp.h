#ifndef CONNBAR_STATS_REPORT_STAMP_H_
#define CONNBAR_STATS_REPORT_STAMP_H_

#include <string>

#include "base/clock.h"

namespace connbar {

// When the statistics were complete, as the chart headers show it.
struct ReportStamp {
  int day = 0;
  std::string month_abbrev;  // MonthAbbrev: "Jan" to "Dec"
  int year = 0;
  int hour = 0;
  std::string minute_text;  // MinuteText: two digits, "00" to "59"
};

ReportStamp TakeReportStamp(const LocalTime& now);

// Day right-aligned in 2, a blank, the month, a blank, the year right-aligned in 4: " 5 Mar 1995".
std::string StampDateText(const ReportStamp& stamp);

// Hour right-aligned in 2, ":", the minute text: " 9:07".
std::string StampTimeText(const ReportStamp& stamp);

}  // namespace connbar

#endif  // CONNBAR_STATS_REPORT_STAMP_H_
