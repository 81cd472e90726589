/*
 * Turns call counts already gathered in an ActivityData into four charts: by hour, by weekday,
 * over a span of days and by node. It fills in titles, values, labels and notes as plain data and
 * draws nothing itself. The chart over days first has DayColumns cut its span into days, weeks,
 * months or groups of years, then words its texts from the unit chosen. Days are handled as day
 * numbers, and turned into civil dates for labels and for month and year boundaries. Nothing is
 * kept between calls, so the charts can be built in any order.
 */
#include "chart/activity_chart.h"

#include <algorithm>
#include <numeric>

#include "base/number_text.h"
#include "stats/civil_date.h"

namespace connbar {
namespace {

std::int64_t Sum(const std::vector<std::int64_t>& values) {
  return std::accumulate(values.begin(), values.end(), std::int64_t{0});
}

std::string Title(const std::string& what, const ReportStamp& stamp, std::int64_t calls) {
  return what + " " + GeneratedOn(stamp) + ", " + RightAligned(calls, chart_geometry::kHeaderTotalField) +
         " Calls";
}

std::string DaysCount(std::int64_t days) { return std::to_string(days) + (days == 1 ? " day" : " days"); }

// The days from first to last, as the subtitles say them.
std::string SpanText(std::int64_t first, std::int64_t last) {
  return ShownDateText(DateOfDay(first)) + " to " + ShownDateText(DateOfDay(last)) + " (" +
         DaysCount(last - first + 1) + ")";
}

// Over which days the charts by hour and weekday count: the window's, or
// every dated call of the log.
std::string CountedDaysText(const ActivityData& data) {
  // With no window set there is no span to name, as these counts then cover the whole log.
  if (!data.days) return "every dated call of the log";
  return SpanText(data.activity.ShownFirstDay(), data.today);
}

// Two label lines of labels of at most two characters, one a column, a
// character each, right-aligned.
std::vector<std::string> DigitLines(const std::vector<std::string>& labels, std::size_t pitch) {
  // A one-digit label gets its blank on the upper line: at pitch 2, "7" adds two spaces above and
  // "7 " below, while "12" adds "1 " and "2 ". The pitch must be at least 1, since pitch - 1 is
  // unsigned.
  std::vector<std::string> lines(2);
  for (const std::string& label : labels) {
    const std::string digits = RightAligned(label, 2);
    lines[0] += digits[0] + std::string(pitch - 1, ' ');
    lines[1] += digits[1] + std::string(pitch - 1, ' ');
  }
  return lines;
}

// Both ends are included. Element 0 of activity.days is activity.first_day, so days before it are
// skipped and days past the end of the vector add nothing; a span whose first day is after its
// last gives 0.
std::int64_t CallsBetween(const Activity& activity, std::int64_t first, std::int64_t last) {
  std::int64_t calls = 0;
  for (std::int64_t day = std::max(first, activity.first_day); day <= last; ++day) {
    const std::int64_t at = day - activity.first_day;
    if (at >= 0 && at < static_cast<std::int64_t>(activity.days.size()))
      calls += activity.days[static_cast<std::size_t>(at)];
  }
  return calls;
}

// Numbers months consecutively across years, so that they can be subtracted and stepped through.
// December 2024 is 2024 * 12 + 11 = 24299; the next, 24300, splits back into year 24300 / 12 =
// 2025 and month 24300 % 12 + 1 = 1.
int MonthIndex(const CivilDate& date) { return date.year * 12 + date.month - 1; }

}  // namespace

// Takes the finest unit whose columns number at most kMostDayColumns, trying days, weeks, months,
// then years. The columns run oldest first without gaps, empty ones included. A first_day after
// today gives no columns, which DaysChart can't take.
std::vector<DayPeriod> DayColumns(std::int64_t first_day, std::int64_t today, const Activity& activity) {
  using Unit = DayPeriod::Unit;
  std::vector<DayPeriod> columns;
  const auto add = [&](Unit unit, int per, std::int64_t first, std::int64_t last) {
    // The outer weeks, months or years may reach beyond the span; clipping them keeps calls
    // outside it out of their counts.
    first = std::max(first, first_day);
    last = std::min(last, today);
    columns.push_back({unit, per, first, last, CallsBetween(activity, first, last)});
  };
  const std::int64_t days = today - first_day + 1;
  // Weeks are counted from this Monday because a span can touch more of them than its length
  // suggests: a Sunday and the Monday after it are 2 days, yet 7 / 7 + 1 = 2 weeks.
  const std::int64_t first_monday = first_day - WeekdayOf(first_day);
  const CivilDate first_date = DateOfDay(first_day), last_date = DateOfDay(today);
  const int months = MonthIndex(last_date) - MonthIndex(first_date) + 1;
  const int years = last_date.year - first_date.year + 1;
  if (days <= static_cast<std::int64_t>(kMostDayColumns)) {
    for (std::int64_t day = first_day; day <= today; ++day) add(Unit::kDay, 1, day, day);
  } else if ((today - first_monday) / 7 + 1 <= static_cast<std::int64_t>(kMostDayColumns)) {
    for (std::int64_t monday = first_monday; monday <= today; monday += 7)
      add(Unit::kWeek, 1, monday, monday + 6);
  } else if (months <= static_cast<int>(kMostDayColumns)) {
    for (int month = MonthIndex(first_date); month <= MonthIndex(last_date); ++month) {
      const std::int64_t start = DayNumber({month / 12, month % 12 + 1, 1});
      // Ending a month the day before the next one starts avoids any table of month lengths, leap
      // years included.
      const std::int64_t next = DayNumber({(month + 1) / 12, (month + 1) % 12 + 1, 1});
      add(Unit::kMonth, 1, start, next - 1);
    }
  } else {
    // Division rounded up, so that the groups fit the limit. Were the limit 30, 31 years would
    // give (31 + 29) / 30 = 2 years a column, hence 16 columns.
    const int per = (years + static_cast<int>(kMostDayColumns) - 1) / static_cast<int>(kMostDayColumns);
    for (int year = first_date.year; year <= last_date.year; year += per) {
      add(Unit::kYear, per, DayNumber({year, 1, 1}), DayNumber({year + per, 1, 1}) - 1);
    }
  }
  return columns;
}

ColumnChart HourChart(const ActivityData& data) {
  ColumnChart chart;
  chart.values.assign(data.activity.hours.begin(), data.activity.hours.end());
  const std::int64_t calls = Sum(chart.values);
  chart.title = Title("Calls by Hour", data.stamp, calls);
  chart.subtitle = "Remote calls by the hour they began, " + CountedDaysText(data);
  // Two digits and a space make 3 characters, the same step as the label line built below; change
  // them together.
  chart.pitch = 3;
  std::string hours;
  for (int hour = 0; hour < 24; ++hour) {
    chart.labels.push_back(ZeroPadded(hour, 2));
    hours += chart.labels.back() + " ";
  }
  chart.label_lines = {hours};
  // On a tie this is the earliest hour. With every count 0 it would point at hour 0, hence the
  // test of calls first.
  const auto busiest = std::max_element(chart.values.begin(), chart.values.end());
  if (calls == 0) {
    chart.note = "No dated call was counted.";
  } else {
    const std::int64_t hour = busiest - chart.values.begin();
    // The modulo wraps the last hour: 23 reads "23:00 to 00:00".
    chart.note = "Busiest hour: " + ZeroPadded(hour, 2) + ":00 to " + ZeroPadded((hour + 1) % 24, 2) +
                 ":00, " + std::to_string(*busiest) + (*busiest == 1 ? " call" : " calls");
  }
  chart.credit = " - the hours this board's callers call";
  return chart;
}

RowChart WeekChart(const ActivityData& data) {
  RowChart chart;
  const std::int64_t calls =
      std::accumulate(data.activity.weekdays.begin(), data.activity.weekdays.end(), std::int64_t{0});
  chart.title = Title("Calls by Weekday", data.stamp, calls);
  chart.subtitle = "Remote calls by the weekday they began, " + CountedDaysText(data);
  chart.heading = "Day";
  for (std::size_t day = 0; day < 7; ++day) {
    const std::int64_t count = data.activity.weekdays[day];
    chart.rows.push_back({WeekdayAbbrev(static_cast<int>(day)), count, ShareOf(count, calls)});
  }
  chart.credit = " - the weekdays this board's callers call";
  return chart;
}

ColumnChart DaysChart(const ActivityData& data) {
  using Unit = DayPeriod::Unit;
  const std::int64_t first = data.activity.ShownFirstDay();
  const std::vector<DayPeriod> columns = DayColumns(first, data.today, data.activity);
  ColumnChart chart;
  for (const DayPeriod& column : columns) {
    chart.values.push_back(column.calls);
    const CivilDate start = DateOfDay(column.first_day);
    switch (column.unit) {
      case Unit::kDay:
      case Unit::kWeek:
        chart.labels.push_back(std::to_string(start.day));
        break;
      case Unit::kMonth:
        chart.labels.push_back(std::to_string(start.month));
        break;
      case Unit::kYear:
        chart.labels.push_back(ZeroPadded(start.year % 100, 2));  // "01": a year keeps its zero
        break;
    }
  }
  // All columns share one unit and group size, so the first speaks for them; there must be at
  // least one. The unit also indexes the text arrays here, whose order must match the enum's.
  const Unit unit = columns.front().unit;
  const int per = columns.front().periods_per_column;
  const char* const titled[] = {"Day", "Week", "Month", "Year"};
  const char* const counted[] = {"per day", "per week", "per month", "per year"};
  chart.title =
      Title(std::string("Calls per ") + titled[static_cast<int>(unit)], data.stamp, Sum(chart.values));
  // Only the year branch of DayColumns groups more than one period, so "years" always fits.
  const std::string grouping =
      per > 1 ? "per " + std::to_string(per) + " years" : counted[static_cast<int>(unit)];
  chart.subtitle = "Remote calls " + grouping + ", " + SpanText(first, data.today);
  chart.pitch = 2;
  chart.label_lines = DigitLines(chart.labels, chart.pitch);
  const char* const labelled[] = {"its day of the month", "the day of the month its week begins on (Monday)",
                                  "its month, 1 to 12", "its year's last two digits"};
  chart.note = "Under each column " + std::string(labelled[static_cast<int>(unit)]) + ".";
  // Replaces the note on the labels, which would explain little under empty columns.
  if (!data.activity.oldest_day) chart.note = "The log holds no dated call up to today: every column is 0.";
  chart.credit = " - the days this board's callers call";
  return chart;
}

RowChart NodeChart(const ActivityData& data) {
  const std::vector<std::int64_t>& nodes = data.activity.nodes;
  // The index into nodes is the node number itself; nodes without calls get no row.
  std::vector<std::size_t> called;
  for (std::size_t node = 0; node < nodes.size(); ++node) {
    if (nodes[node] > 0) called.push_back(node);
  }
  const std::int64_t calls = Sum(nodes);
  RowChart chart;
  chart.title = Title("Calls per Node", data.stamp, calls);
  chart.subtitle = "Remote calls per node they came in on, " +
                   (data.days ? CountedDaysText(data) : std::string("every call of the log"));
  chart.heading = "Node";
  std::vector<std::size_t> shown = called;
  if (called.size() > kMostNodeRows) {
    // The busiest that fit but one, ties to the lower number, in node order.
    std::stable_sort(shown.begin(), shown.end(),
                     [&](std::size_t a, std::size_t b) { return nodes[a] > nodes[b]; });
    // One row is kept for "rest". Were the limit 10, 12 nodes with calls would show 9 and leave 3;
    // at least two are always left over, so the note's plural holds.
    shown.resize(kMostNodeRows - 1);
    std::sort(shown.begin(), shown.end());
  }
  // Starts at the total and loses each row shown, so the rows with "rest" add up to the title's
  // count.
  std::int64_t rest = calls;
  for (const std::size_t node : shown) {
    chart.rows.push_back({std::to_string(node), nodes[node], ShareOf(nodes[node], calls)});
    rest -= nodes[node];
  }
  if (shown.size() < called.size()) {
    const std::size_t more = called.size() - shown.size();
    chart.rows.push_back({"rest", rest, ShareOf(rest, calls)});
    chart.note = "rest: the calls of " + std::to_string(more) + " more nodes";
  }
  if (called.empty()) chart.note = "No remote call was counted.";
  chart.credit = " - the nodes this board's callers reach";
  return chart;
}

}  // namespace connbar
