#include "stats/report_stamp.h"

#include <array>

#include "base/number_text.h"

namespace connbar {
namespace {

constexpr std::array<const char*, 12> kMonthAbbrevs = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

ReportStamp TakeReportStamp(const LocalTime& now) {
  ReportStamp stamp;
  stamp.Day = now.day;
  stamp.MonthAbbrev = kMonthAbbrevs.at(now.month - 1);
  stamp.Year = now.year;
  stamp.Hour = now.hour;
  stamp.MinuteText = std::to_string(now.minute);
  if (now.minute < 10) stamp.MinuteText.insert(0, 1, '0');
  return stamp;
}

std::string StampDateText(const ReportStamp& stamp) {
  return RightAligned(stamp.Day, 2) + " " + stamp.MonthAbbrev + " " + RightAligned(stamp.Year, 4);
}

std::string StampTimeText(const ReportStamp& stamp) {
  return RightAligned(stamp.Hour, 2) + ":" + stamp.MinuteText;
}

}  // namespace connbar
