#ifndef CONNBAR_CHART_CHART_LAYOUT_H_
#define CONNBAR_CHART_CHART_LAYOUT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/rate_labels.h"
#include "stats/rate_table.h"
#include "stats/report_stamp.h"

namespace connbar {

enum class LayoutKind { kAll, kNorm, kFound, kList };

// A row a List chart is asked for: its word, shown as its label, and the
// rate that word names, if it is the decimal text of one.
struct ListRow {
  std::string label;
  std::optional<std::int32_t> rate;
};

// A chart's layout and, for a List, its rows top to bottom.
struct ChartLayout {
  LayoutKind kind = LayoutKind::kAll;
  std::vector<ListRow> list_rows;
};

// The Norm layout's rates, 2400 to 28800, by their kRateTable positions.
inline constexpr std::array<std::size_t, 9> kNormRates = {
    RateIndex(2400),  RateIndex(9600),  RateIndex(14400), RateIndex(16800), RateIndex(19200),
    RateIndex(21600), RateIndex(24000), RateIndex(26400), RateIndex(28800)};

// What a rate chart is made of.
struct ChartData {
  ChartData(const CallStats& counted, const ReportStamp& when, const ChartLayout& shape,
            const RateLabels* named = nullptr, std::optional<std::int64_t> days = std::nullopt)
      : stats(counted), stamp(when), layout(shape), labels(named), window_days(days) {}

  const CallStats& stats;
  const ReportStamp& stamp;
  const ChartLayout& layout;                // which rows, and a List's own
  const RateLabels* labels;                 // the sysop's names for rates, shown in their place
  std::optional<std::int64_t> window_days;  // the days the counts hold, when a window was asked for
};

// One row of a chart: its rate's RateText or its List label (control
// bytes blanked), and the count and share it shows.
struct ChartRow {
  std::string text;
  std::int64_t count = 0;
  double share = 0.0;
};

// The rows of a layout, top to bottom, the same in both files.
std::vector<ChartRow> LayoutRows(const ChartData& data);

struct ListRate {
  std::int64_t rate_count = 0;
  double rate_share = 0.0;
};

// The count and share of the rate a List row names: of the table's rate
// whose RateText its word is exactly, else of the named other rate; a word
// that names no rate gets a count and share of 0.
ListRate LookupListRate(const ListRow& row, const CallStats& stats);

// The rates outside the table that List rows name, each once, so that the
// scan counts them.
std::vector<NamedRate> ListedOtherRates(const std::vector<ListRow>& rows);

using chart_geometry::kBarCells;

// The filled cells of one row's bar, 0 to 60.
using BarLength = std::int16_t;

// Filled cells of a bar for a share: the share / 1.66, truncated toward zero.
BarLength ComputeBarLength(double share);

// How a row's bar area is split when its count is wider than its field:
// the extra columns come out of the filler, then off the bar's end, so the
// count is whole and the row keeps its width.
struct BarFit {
  int cells = 0;   // filled cells
  int filler = 0;  // blanks after them
};
BarFit FitBar(int bar_length, std::size_t count_width, std::size_t count_field);

// A row's label: text right-aligned in width - 2 and " (", or text and
// "(" when only that fits; a text longer still, a sysop's own List label, is
// cut to fit. Numbers are never cut; labels give way to them.
std::string FittedLabel(std::string_view text, std::size_t width);

// Chart lines end with CR LF, written as bytes on every platform.
inline constexpr std::string_view kChartLineEnd = "\r\n";

// Appends text and a line end.
void AppendLine(std::string& out, std::string_view text);

// The 62-character top and bottom edges of the bar area's box, with a tee
// every sixth column: one tick per 10 %.
std::string BoxTopRun();
std::string BoxBottomRun();

// "generated on  3 Jan 2027 at 22:15": how every bulletin's header dates it.
std::string GeneratedOn(const ReportStamp& stamp);

// "Baudrate Statistic generated on", the stamp and the total of remote
// calls: the text of both files' header line, at most max_columns wide
// while the total allows ("for the last" gives way to a very long total).
// With a window, the total is of its days: ", 1447 Calls in 30 days".
std::string HeaderText(const ChartData& data, std::size_t max_columns);

}  // namespace connbar

#endif  // CONNBAR_CHART_CHART_LAYOUT_H_
