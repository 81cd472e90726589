#ifndef CONNBAR_CHART_CHART_LAYOUT_H_
#define CONNBAR_CHART_CHART_LAYOUT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stats/rate_table.h"
#include "stats/report_stamp.h"

namespace connbar {

enum class ChartMode { All, Norm, Found, List };

// The layout the parameters choose: "ALL", "FOUND" or "NORM" as the first
// parameter (exactly, with case), else List for two or more parameters,
// else none, and then no chart is written.
std::optional<ChartMode> SelectChartMode(const std::vector<std::string>& params);

// Indexes into RateTable of the Norm layout's rates, 2400 to 28800.
inline constexpr std::array<std::size_t, 9> kNormRates = {2, 5, 7, 8, 9, 10, 11, 12, 13};

struct ListRate {
  std::int64_t RateCount = 0;
  double RateShare = 0.0;
};

// The count and share of the rate whose RateText equals text exactly; a
// text that names no rate gets a count and share of 0.
ListRate LookupListRate(std::string_view text, const CallStats& stats);

// Filled cells of a bar for a share: the share / 1.66, truncated toward zero.
std::int16_t ComputeBarLength(double share);

// The blanks after a bar of bar_length cells that complete it to 60.
std::string BarFiller(int bar_length);

// Chart lines end with CR LF, written as bytes on every platform.
inline constexpr std::string_view kChartLineEnd = "\r\n";

// The 62-character top and bottom edges of the bar area's box, with a tee
// every sixth column: one tick per 10 %.
std::string BoxTopRun();
std::string BoxBottomRun();

// Appends text and a line end.
void AppendLine(std::string& out, std::string_view text);

// What a chart is made of.
struct ChartData {
  const CallStats& stats;
  const ReportStamp& stamp;
  const std::vector<std::string>& params;
};

// "Baudrate Statistic generated on", the stamp and the total of remote
// calls: the text of both files' header line.
std::string HeaderText(const ChartData& data);

// How one chart file draws its header line, the body of each layout and its
// footer, which ends the file with no line end.
using ChartPart = void (*)(std::string& out, const ChartData& data);
struct ChartDesign {
  ChartPart header;
  ChartPart all, norm, found, list;
  std::string_view footer;
};

// The whole chart in a layout: header, the layout's body, footer.
std::string ComposeChart(ChartMode mode, const ChartData& data, const ChartDesign& design);

}  // namespace connbar

#endif  // CONNBAR_CHART_CHART_LAYOUT_H_
