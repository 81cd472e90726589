/*
 * Keeps the parts of one local time as a chart header shows them and joins them into padded date
 * and time texts.
 */
#include "stats/report_stamp.h"

#include "base/number_text.h"
#include "stats/civil_date.h"

namespace connbar {

ReportStamp TakeReportStamp(const LocalTime& now) {
  ReportStamp stamp;
  stamp.day = now.day;
  stamp.month_abbrev = MonthAbbrev(now.month);
  stamp.year = now.year;
  stamp.hour = now.hour;
  // The minute gets its leading zero here; the hour is padded with a blank in StampTimeText.
  stamp.minute_text = ZeroPadded(now.minute, 2);
  return stamp;
}

std::string StampDateText(const ReportStamp& stamp) {
  return RightAligned(stamp.day, 2) + " " + stamp.month_abbrev + " " + RightAligned(stamp.year, 4);
}

std::string StampTimeText(const ReportStamp& stamp) {
  return RightAligned(stamp.hour, 2) + ":" + stamp.minute_text;
}

}  // namespace connbar
