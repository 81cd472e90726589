#include "stats/activity.h"

#include <gtest/gtest.h>

#include "stats/civil_date.h"

namespace connbar {
namespace {

TEST(CivilDateTest, DaysAndDatesAgree) {
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(DayNumber({2027, 1, 3}), 20821);
  EXPECT_EQ(WeekdayOf(DayNumber({2027, 1, 3})), 6);  // a Sunday
  EXPECT_EQ(WeekdayOf(DayNumber({1900, 1, 1})), 0);  // a Monday
  for (std::int64_t day = DayNumber({1899, 12, 1}); day < DayNumber({2156, 3, 1}); day += 17) {
    const CivilDate date = DateOfDay(day);
    ASSERT_EQ(DayNumber(date), day);
    ASSERT_TRUE(IsRealDate(date.year, date.month, date.day));
  }
  EXPECT_EQ(IsoDateText({2026, 12, 5}), "2026-12-05");
  EXPECT_EQ(ShownDateText({2026, 12, 5}), " 5 Dec 2026");
}

LoggedCall Call(int year, int month, int day, int hour = 12, std::int32_t rate = 57600,
                std::uint16_t node = 1) {
  LoggedCall call;
  call.rate = rate;
  call.years_since_1900 = static_cast<std::uint8_t>(year - 1900);
  call.month = static_cast<std::uint8_t>(month);
  call.day = static_cast<std::uint8_t>(day);
  call.hour = static_cast<std::uint8_t>(hour);
  call.node = node;
  return call;
}

struct Tallied {
  CallStats stats;
  Activity activity;
};

Tallied Tally(const CivilDate& today, std::optional<int> days, const std::vector<LoggedCall>& calls) {
  Tallied tallied;
  ActivityTally tally({DayNumber(today), days}, tallied.stats, tallied.activity);
  for (const LoggedCall& call : calls) tally.Count(call);
  tally.Finish();
  return tallied;
}

// The window is today and the days - 1 before it, by the local calendar:
// its edges, a leap day, the turn of a year and years past 2027's byte 127.
TEST(ActivityTallyTest, TheWindowHoldsItsDaysAndNoOthers) {
  const struct {
    CivilDate today;
    int days;
    CivilDate call;
    bool counted;
  } cases[] = {
      {{2027, 1, 3}, 30, {2027, 1, 3}, true},    // today
      {{2027, 1, 3}, 30, {2026, 12, 5}, true},   // the first day
      {{2027, 1, 3}, 30, {2026, 12, 4}, false},  // the day before it
      {{2027, 1, 3}, 30, {2027, 1, 4}, false},   // tomorrow: future
      {{2027, 1, 1}, 2, {2026, 12, 31}, true},   // over the turn of the year
      {{2028, 3, 1}, 2, {2028, 2, 29}, true},    // a leap day
      {{2028, 3, 1}, 1, {2028, 2, 29}, false},   // N=1 is today alone
      {{2028, 3, 1}, 1, {2028, 3, 1}, true},
      {{2030, 6, 1}, 30, {2030, 5, 20}, true},       // year byte 130
      {{2155, 12, 31}, 36500, {2056, 1, 25}, true},  // the first of 36500 days up to 2155's last
      {{2155, 12, 31}, 36500, {2056, 1, 24}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(IsoDateText(c.call) + " on " + IsoDateText(c.today) + " in " + std::to_string(c.days));
    const Tallied tallied = Tally(c.today, c.days, {Call(c.call.year, c.call.month, c.call.day)});
    EXPECT_EQ(tallied.stats.rate_count[RateIndex(57600)], c.counted ? 1 : 0);
    EXPECT_EQ(tallied.activity.records, c.counted ? 1 : 0);
    EXPECT_EQ(tallied.activity.nodes[1], c.counted ? 1 : 0);
  }
}

// No real date or start makes a record undated, counted in no window; a
// dated one after today is future. Without a window both still count by
// rate and node, and a future call by its hour and weekday too.
TEST(ActivityTallyTest, UndatedAndFutureRecords) {
  const std::vector<LoggedCall> calls = {
      Call(2027, 1, 0),
      Call(2027, 0, 1),
      Call(2027, 13, 1),
      Call(2027, 4, 31),
      Call(2027, 2, 29),
      Call(2027, 1, 1, 24),
      [] {
        LoggedCall minute = Call(2027, 1, 1);
        minute.minute = 60;
        return minute;
      }(),
      [] {
        LoggedCall second = Call(2027, 1, 1);
        second.second = 60;
        return second;
      }(),
      Call(2027, 1, 9, 5),      // future
      Call(2027, 1, 2, 23, 0),  // a local login: no activity
  };
  const Tallied windowed = Tally({2027, 1, 3}, 30, calls);
  EXPECT_EQ(windowed.activity.undated, 8);
  EXPECT_EQ(windowed.activity.future, 1);
  EXPECT_EQ(windowed.stats.rate_count[RateIndex(57600)], 0);
  EXPECT_EQ(windowed.stats.local_count, 1);
  EXPECT_EQ(windowed.activity.records, 1);
  const Tallied whole = Tally({2027, 1, 3}, std::nullopt, calls);
  EXPECT_EQ(whole.activity.undated, 8);
  EXPECT_EQ(whole.activity.future, 1);
  EXPECT_EQ(whole.stats.rate_count[RateIndex(57600)], 9);
  EXPECT_EQ(whole.activity.nodes[1], 9);
  EXPECT_EQ(whole.activity.hours[5], 1) << "a future call counts by its hour";
  EXPECT_EQ(whole.activity.weekdays[5], 1) << "9 January 2027 is a Saturday";
  EXPECT_EQ(whole.activity.hours[23], 0) << "local logins are no remote calls";
  EXPECT_EQ(whole.activity.records, 10);
  EXPECT_EQ(*whole.activity.oldest_day, DayNumber({2027, 1, 2}));
}

// A call is counted by when it began, also when it ended after midnight;
// nodes 0 and 65535 are nodes like any other.
TEST(ActivityTallyTest, ACallByItsStartAndEveryNode) {
  LoggedCall late = Call(2027, 1, 2, 23, 57600, 0);
  late.minute = 58;
  const Tallied tallied = Tally({2027, 1, 3}, 30, {late, Call(2027, 1, 3, 0, 28800, 65535)});
  EXPECT_EQ(tallied.activity.hours[23], 1);
  EXPECT_EQ(tallied.activity.hours[0], 1);
  EXPECT_EQ(tallied.activity.days[28], 1);
  EXPECT_EQ(tallied.activity.days[29], 1);
  EXPECT_EQ(tallied.activity.nodes[0], 1);
  EXPECT_EQ(tallied.activity.nodes[65535], 1);
  EXPECT_EQ(tallied.activity.ShownFirstDay(), DayNumber({2027, 1, 2})) << "the log's oldest call is later";
}

}  // namespace
}  // namespace connbar
