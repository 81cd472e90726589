#ifndef CONNBAR_CHART_ACTIVITY_CHART_H_
#define CONNBAR_CHART_ACTIVITY_CHART_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "stats/activity.h"
#include "stats/report_stamp.h"

namespace connbar {

// What the activity bulletins are drawn from.
struct ActivityData {
  const Activity& activity;
  const ReportStamp& stamp;
  std::int64_t today = 0;   // the run's local date as a day number
  std::optional<int> days;  // the window asked for
};

// A bulletin of rows, as CONNBAR's are: a label, the share of all its
// rows' calls, a bar on the 0 to 100 % scale and the count.
struct RowChart {
  std::string title;     // the header line
  std::string subtitle;  // what it counts, over which days
  std::string heading;   // over the labels, at most 6 columns
  std::vector<ChartRow> rows;
  std::string note;    // a line under the scale; none when empty
  std::string credit;  // the footer's text after its version
};

// A bulletin of columns, one a period, on a scale of calls up to the
// busiest period's.
struct ColumnChart {
  std::string title;
  std::string subtitle;
  std::vector<std::int64_t> values;
  std::vector<std::string> labels;       // each column's ("05" for 5 o'clock, "12" for the 12th)
  std::size_t pitch = 3;                 // columns a period takes, its bar one fewer
  std::vector<std::string> label_lines;  // the labels under the axis, from the first bar's column
  std::string note;
  std::string credit;
};

// The rows and columns of each activity bulletin.
ColumnChart HourChart(const ActivityData& data);
RowChart WeekChart(const ActivityData& data);
ColumnChart DaysChart(const ActivityData& data);
RowChart NodeChart(const ActivityData& data);

// How the chart of days groups them: a column a day while the days fit,
// else a week, a month or a year; periods_per_column more than 1 only
// for years that do not fit one to a column.
struct DayPeriod {
  enum class Unit { kDay, kWeek, kMonth, kYear } unit = Unit::kDay;
  int periods_per_column = 1;
  std::int64_t first_day = 0;  // a column's first day
  std::int64_t last_day = 0;
  std::int64_t calls = 0;
};
std::vector<DayPeriod> DayColumns(std::int64_t first_day, std::int64_t today, const Activity& activity);

inline constexpr std::size_t kMostDayColumns = 36;
inline constexpr std::size_t kMostNodeRows = 15;
inline constexpr int kColumnRows = 14;

// The bulletins' text: code page 437 with box drawing, or with the ANSI
// chart's colours; the same lines' rules as CONNBAR's.
std::string AsciiRowChartText(const RowChart& chart);
std::string AnsiRowChartText(const RowChart& chart);
std::string AsciiColumnChartText(const ColumnChart& chart);
std::string AnsiColumnChartText(const ColumnChart& chart);

}  // namespace connbar

#endif  // CONNBAR_CHART_ACTIVITY_CHART_H_
