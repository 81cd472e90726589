/*
 * Takes stamps from fixed local times and compares both texts with literal strings, then tries
 * months 1 to 12 against a second list of abbreviations.
 */
#include "stats/report_stamp.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

struct StampCase {
  LocalTime now;
  const char* date_text;
  const char* time_text;
};

TEST(ReportStampTest, DateAndTimeTexts) {
  // The cases mix one- and two-digit days, hours and minutes: five past midnight must read "
  // 0:05", the hour padded with a blank, the minute with a zero.
  const StampCase cases[] = {
      {{1995, 3, 3, 0, 5}, " 3 Mar 1995", " 0:05"}, {{1999, 12, 31, 23, 59}, "31 Dec 1999", "23:59"},
      {{1995, 1, 5, 9, 7}, " 5 Jan 1995", " 9:07"}, {{1994, 12, 24, 10, 10}, "24 Dec 1994", "10:10"},
      {{2026, 6, 1, 9, 9}, " 1 Jun 2026", " 9:09"}, {{2000, 2, 29, 0, 0}, "29 Feb 2000", " 0:00"},
  };
  for (const StampCase& c : cases) {
    const ReportStamp stamp = TakeReportStamp(c.now);
    EXPECT_EQ(StampDateText(stamp), c.date_text);
    EXPECT_EQ(StampTimeText(stamp), c.time_text);
  }
}

TEST(ReportStampTest, EveryMonthHasItsAbbreviation) {
  const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(TakeReportStamp({1995, month, 1, 0, 0}).month_abbrev, months[month - 1]);
  }
}

}  // namespace
}  // namespace connbar
