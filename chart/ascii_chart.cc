#include "chart/ascii_chart.h"

#include "stats/number_text.h"

namespace connbar {
namespace {

constexpr const char* kScaleA =
    "  Bps    %      0    10    20    30    40    50    60    70    80    90   100 %";
constexpr const char* kScaleB =
    "               0    10    20    30    40    50    60    70    80    90   100 %";
constexpr const char* kScaleC =
    "              0      10    20    30    40    50    60    70    80    90   100 %";
constexpr const char* kScaleD =
    "  Bps     %   0      10    20    30    40    50    60    70    80    90   100 %";
constexpr const char* kMargin = "              ";  // 14 blanks before the box
constexpr const char* kBoxHeading = "   Bps    %   ";
constexpr const char* kRowSeparator = "              \xB3";
constexpr const char* kFooter = "CONNBAR Version 1.00 - connect rates of this board's callers";

void HeaderLine(std::string& out, const ChartData& data) {
  AppendLine(out, HeaderText(data));
}

// Label, share and tail, then the bar; the Norm row ends there.
void BarStart(std::string& out, std::string_view label, double share, std::string_view tail) {
  out += label;
  out += FixedPoint(share, 1, 4);
  out += tail;
  const int bar_length = ComputeBarLength(share);
  if (bar_length > 0) out.append(bar_length, '\xDB');
}

void CountedRow(std::string& out, std::string_view label, double share, std::int64_t count) {
  BarStart(out, label, share, "%)\xB3");
  out += BarFiller(ComputeBarLength(share));
  AppendLine(out, RightAligned(count, 4));
}

void RateRow(std::string& out, std::size_t rate, const CallStats& stats) {
  CountedRow(out, RightAligned(RateTable[rate].RateText, 6) + " (", stats.RateShare[rate],
             stats.RateCount[rate]);
}

void AllLayout(std::string& out, const ChartData& data) {
  AppendLine(out, kBoxHeading + BoxTopRun());
  for (std::size_t rate = 0; rate < kStandardRates; ++rate) RateRow(out, rate, data.stats);
  AppendLine(out, kMargin + BoxBottomRun());
  AppendLine(out, kScaleC);
}

void NormLayout(std::string& out, const ChartData& data) {
  AppendLine(out, kScaleA);
  AppendLine(out, kMargin + BoxTopRun());
  for (std::size_t i = 0; i < kNormRates.size(); ++i) {
    if (i > 0) AppendLine(out, kRowSeparator);
    const std::size_t rate = kNormRates[i];
    BarStart(out, RightAligned(RateTable[rate].RateText, 5) + " (", data.stats.RateShare[rate],
             "%) \xB3");
    out += kChartLineEnd;
  }
  AppendLine(out, kMargin + BoxBottomRun());
  AppendLine(out, kScaleB);
}

void FoundLayout(std::string& out, const ChartData& data) {
  AppendLine(out, "");
  AppendLine(out, kScaleC);
  AppendLine(out, kBoxHeading + BoxTopRun());
  for (std::size_t rate = 0; rate < kStandardRates; ++rate) {
    if (data.stats.RateShare[rate] > 0) RateRow(out, rate, data.stats);
  }
  AppendLine(out, kMargin + BoxBottomRun());
  AppendLine(out, kScaleC);
}

void ListLayout(std::string& out, const ChartData& data) {
  AppendLine(out, "");
  AppendLine(out, kScaleD);
  AppendLine(out, kMargin + BoxTopRun());
  for (const std::string& param : data.params) {
    const ListRate looked_up = LookupListRate(param, data.stats);
    CountedRow(out, RightAligned(param, 6) + " (", looked_up.RateShare, looked_up.RateCount);
  }
  AppendLine(out, kMargin + BoxBottomRun());
  AppendLine(out, kScaleC);
}

}  // namespace

std::string AsciiChartText(ChartMode mode, const ChartData& data) {
  static constexpr ChartDesign kDesign = {HeaderLine, AllLayout, NormLayout, FoundLayout, ListLayout,
                                          kFooter};
  return ComposeChart(mode, data, kDesign);
}

}  // namespace connbar
