#include "chart/activity_chart.h"

#include <gtest/gtest.h>

#include "stats/civil_date.h"
#include "testing/screen_model.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

const ReportStamp kStamp = TakeReportStamp(LocalTime{2027, 1, 3, 22, 15});
const std::int64_t kToday = DayNumber({2027, 1, 3});

// An activity as a scan leaves it: the days from the window's first to
// today, each with calls made of its number.
Activity MadeActivity(int window_days, std::int64_t oldest_day, bool dated = true) {
  Activity activity;
  activity.first_day = kToday - window_days + 1;
  activity.days.assign(static_cast<std::size_t>(window_days), 0);
  activity.nodes.assign(kNodes, 0);
  if (!dated) return activity;
  activity.oldest_day = oldest_day;
  for (std::int64_t day = std::max(oldest_day, activity.first_day); day <= kToday; ++day) {
    const std::int64_t calls = (day * 7) % 13 + (WeekdayOf(day) >= 5 ? 6 : 0);
    activity.days[static_cast<std::size_t>(day - activity.first_day)] = calls;
    activity.weekdays[static_cast<std::size_t>(WeekdayOf(day))] += calls;
  }
  for (std::size_t hour = 0; hour < 24; ++hour) {
    activity.hours[hour] = static_cast<std::int64_t>(hour < 7 ? hour : (hour * hour) % 41 + hour);
  }
  return activity;
}

struct Shape {
  std::string name;
  Activity activity;
  std::optional<int> days;
};

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  shapes.push_back({"days_per_day", MadeActivity(30, kToday - 400), 30});
  shapes.push_back({"days_log_younger", MadeActivity(30, kToday - 9), 30});
  shapes.push_back({"days_per_week", MadeActivity(120, kToday - 400), 120});
  shapes.push_back({"days_per_month", MadeActivity(700, kToday - 800), 700});
  shapes.push_back({"days_per_years", MadeActivity(36500, DayNumber({1950, 6, 1})), 36500});
  shapes.push_back({"days_undated", MadeActivity(30, 0, false), std::nullopt});
  Activity nodes = MadeActivity(30, kToday - 400);
  nodes.nodes[0] = 3;
  nodes.nodes[7] = 120;
  nodes.nodes[65535] = 41;
  shapes.push_back({"nodes_few", nodes, std::nullopt});
  Activity busy = MadeActivity(30, kToday - 400);
  for (std::size_t node = 1; node <= 20; ++node) busy.nodes[node] = static_cast<std::int64_t>(node % 6 + 1);
  shapes.push_back({"nodes_many", busy, 30});
  return shapes;
}

// Every shape by the rules of a bulletin: lines of at most 79 columns
// before CR LF, at most 23 of them, the footer last with no line end; in
// colour, what the terminal shows in 23 rows of 80.
void ExpectBulletinLines(const std::string& ascii, const std::string& ansi) {
  std::size_t lines = 1;
  for (std::size_t start = 0, end; (end = ascii.find("\r\n", start)) != std::string::npos; start = end + 2) {
    EXPECT_LE(end - start, 79u) << ascii.substr(start, end - start);
    ++lines;
  }
  EXPECT_LE(lines, 23u);
  EXPECT_FALSE(ascii.ends_with("\r\n"));
  EXPECT_TRUE(ascii.substr(ascii.rfind("\r\n") + 2).starts_with("CONNBAR Version "));
  const std::vector<std::string> screen = testing::ScreenRows(ansi);
  EXPECT_LE(screen.size(), 23u);
  EXPECT_TRUE(ansi.ends_with("\x1B[255D"));
  EXPECT_EQ(ansi.find('\n', ansi.rfind("\r\n") + 2), std::string::npos);
}

TEST(ActivityChartTest, WholeFilesOfEveryShape) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const ActivityData data{shape.activity, kStamp, kToday, shape.days};
    const bool nodes = shape.name.starts_with("nodes");
    const std::string ascii =
        nodes ? AsciiRowChartText(NodeChart(data)) : AsciiColumnChartText(DaysChart(data));
    const std::string ansi = nodes ? AnsiRowChartText(NodeChart(data)) : AnsiColumnChartText(DaysChart(data));
    testing::ExpectBytesMatchFixture(ascii, "chart/testdata/activity_" + shape.name + ".asc.txt");
    testing::ExpectBytesMatchFixture(ansi, "chart/testdata/activity_" + shape.name + ".ans.txt");
    ExpectBulletinLines(ascii, ansi);
  }
  const Shape whole = Shapes().front();
  const ActivityData data{whole.activity, kStamp, kToday, std::nullopt};
  testing::ExpectBytesMatchFixture(AsciiColumnChartText(HourChart(data)),
                                   "chart/testdata/activity_hours.asc.txt");
  testing::ExpectBytesMatchFixture(AnsiColumnChartText(HourChart(data)),
                                   "chart/testdata/activity_hours.ans.txt");
  testing::ExpectBytesMatchFixture(AsciiRowChartText(WeekChart(data)),
                                   "chart/testdata/activity_week.asc.txt");
  testing::ExpectBytesMatchFixture(AnsiRowChartText(WeekChart(data)), "chart/testdata/activity_week.ans.txt");
  ExpectBulletinLines(AsciiColumnChartText(HourChart(data)), AnsiColumnChartText(HourChart(data)));
  ExpectBulletinLines(AsciiRowChartText(WeekChart(data)), AnsiRowChartText(WeekChart(data)));
}

// Days are grouped as they fit: a column a day, a week from Monday, a
// calendar month, then years; each column's calls are its days' calls.
TEST(ActivityChartTest, DayColumnsAddUpToTheirDays) {
  for (const Shape& shape : Shapes()) {
    if (!shape.name.starts_with("days")) continue;
    SCOPED_TRACE(shape.name);
    const std::vector<DayPeriod> columns = DayColumns(shape.activity.ShownFirstDay(), kToday, shape.activity);
    EXPECT_LE(columns.size(), kMostDayColumns);
    std::int64_t calls = 0, all = 0;
    for (const DayPeriod& column : columns) calls += column.calls;
    for (const std::int64_t day : shape.activity.days) all += day;
    EXPECT_EQ(calls, all);
    EXPECT_EQ(columns.front().first_day, shape.activity.ShownFirstDay());
    EXPECT_EQ(columns.back().last_day, kToday);
  }
}

// More nodes than rows: the busiest that fit but one, ties to the lower
// number, in node order, then the rest in one row; the rows add up.
TEST(ActivityChartTest, TheBusiestNodesAndTheRest) {
  const Shape many = Shapes().back();
  const RowChart chart = NodeChart({many.activity, kStamp, kToday, many.days});
  ASSERT_EQ(chart.rows.size(), kMostNodeRows);
  std::vector<std::string> labels;
  std::int64_t calls = 0;
  for (const ChartRow& row : chart.rows) {
    labels.push_back(row.text);
    calls += row.count;
  }
  // Nodes 1 to 20 have node % 6 + 1 calls: the 13 with 3 to 6 and, of
  // those with 2 (1, 7, 13, 19), node 1.
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4", "5", "8", "9", "10", "11", "14", "15", "16",
                                              "17", "20", "rest"}));
  EXPECT_EQ(chart.rows.back().count, 9);
  EXPECT_EQ(calls, 68);
  EXPECT_EQ(chart.note, "rest: the calls of 6 more nodes");
}

}  // namespace
}  // namespace connbar
