#include "chart/ansi_chart.h"

#include "chart/ansi_bar.h"
#include "stats/number_text.h"

namespace connbar {
namespace {

constexpr const char* kWideScaleHeading =
    "  Bps\x1B[37m    %     0     10    20    30    40    50    60    70    80    90   100 %";
constexpr const char* kNormScaleHeading =
    "  Bps\x1B[37m    %    0     10    20    30    40    50    60    70    80    90   100 %";
constexpr const char* kBottomScale =
    "               0     10    20    30    40    50    60    70    80    90   100 %";
constexpr const char* kNormBottomScale =
    "              0     10    20    30    40    50    60    70    80    90   100 %";
constexpr const char* kFooter =
    "\x1B[36mCONNBAR Version 1.00\x1B[0;36m - connect rates of this board's callers"
    "\x1B[0m\x1B[255D";

// Ends a bar, right border of the grey box included, and turns to the count's green.
constexpr const char* kBarEnd = "\x1B[1m\xB3\x1B[40m";
constexpr const char* kCountColour = "\x1B[1;32m";

void HeaderLine(std::string& out, const ChartData& data) {
  AppendLine(out, "\x1B[40m\x1B[2J\x1B[0;1;33m " + HeaderText(data));
}

// Label, share, the painted bar on the grey box and its filler, up to the
// right border.
void PaintedBar(std::string& out, std::string_view label, double share) {
  out += label;
  out += FixedPoint(share, 1, 4);
  out += "%) \x1B[47m\xB3";
  std::int16_t bar_length = ComputeBarLength(share);
  PaintAnsiBar(out, bar_length);
  out += "\x1B[0;37;47m";
  out += BarFiller(bar_length);
  out += kBarEnd;
}

// A row of exactly 80 columns with no line end: the terminal wraps.
void BarRow(std::string& out, std::string_view label, double share, std::int64_t count) {
  PaintedBar(out, label, share);
  out += kCountColour;
  out += RightAligned(count, 4);
}

std::string AllLabel(std::size_t rate) {
  return "\x1B[33m" + RightAligned(RateTable[rate].RateText, 6) + "\x1B[37m(";
}

// The rate in 5 and a blank; 115200 fills the six columns alone.
std::string NarrowRateText(std::size_t rate) {
  const std::string_view text = RateTable[rate].RateText;
  return text.size() > 5 ? std::string(text) : RightAligned(text, 5) + " ";
}

std::string FoundLabel(std::size_t rate) { return "\x1B[33m" + NarrowRateText(rate) + "\x1B[37m("; }

void CallBoxTop(std::string& out) {
  out += "\x1B[14C\x1B[47m" + BoxTopRun() + "\x1B[40m\x1B[1;32mCall";
}

void ClosingBoxLine(std::string& out) {
  AppendLine(out, "              \x1B[1;37;47m" + BoxBottomRun() + "\x1B[40m");
}

void AllLayout(std::string& out, const ChartData& data) {
  out += "   Bps\x1B[37m   %    \x1B[47m" + BoxTopRun() + "\x1B[40m\x1B[1;32mCall";
  for (std::size_t rate = 0; rate < kStandardRates; ++rate) {
    BarRow(out, AllLabel(rate), data.stats.RateShare[rate], data.stats.RateCount[rate]);
  }
  ClosingBoxLine(out);
  AppendLine(out, kBottomScale);
}

void NormLayout(std::string& out, const ChartData& data) {
  AppendLine(out, kNormScaleHeading);
  AppendLine(out, "\x1B[14C\x1B[47m" + BoxTopRun() + "\x1B[40m");
  for (std::size_t i = 0; i < kNormRates.size(); ++i) {
    const std::size_t rate = kNormRates[i];
    // Bold is still on from the line above the first rate, so its plain
    // yellow shows as bright as the others.
    const char* label_colour = i == 0 ? "\x1B[33m" : "\x1B[1;33m";
    PaintedBar(out, label_colour + NarrowRateText(rate) + "\x1B[37m(", data.stats.RateShare[rate]);
    out += kChartLineEnd;
    out += kCountColour + RightAligned(data.stats.RateCount[rate], 5);
    if (i + 1 < kNormRates.size()) {
      AppendLine(out, "  calls \x1B[1;37m \x1B[47m\xB3" + std::string(60, ' ') + kBarEnd);
    } else {
      AppendLine(out, "  calls  \x1B[1;37;47m" + BoxBottomRun() + "\x1B[40m");
    }
  }
  AppendLine(out, kNormBottomScale);
}

void FoundLayout(std::string& out, const ChartData& data) {
  AppendLine(out, "");
  AppendLine(out, kWideScaleHeading);
  CallBoxTop(out);
  for (std::size_t rate = 0; rate < kStandardRates; ++rate) {
    if (data.stats.RateShare[rate] > 0) {
      BarRow(out, FoundLabel(rate), data.stats.RateShare[rate], data.stats.RateCount[rate]);
    }
  }
  ClosingBoxLine(out);
  AppendLine(out, kBottomScale);
}

void ListLayout(std::string& out, const ChartData& data) {
  AppendLine(out, "");
  AppendLine(out, kWideScaleHeading);
  CallBoxTop(out);
  for (const std::string& param : data.params) {
    const ListRate looked_up = LookupListRate(param, data.stats);
    BarRow(out, "\x1B[33m" + RightAligned(param, 6) + "\x1B[37m(", looked_up.RateShare,
           looked_up.RateCount);
  }
  ClosingBoxLine(out);
  AppendLine(out, kBottomScale);
}

}  // namespace

std::string AnsiChartText(ChartMode mode, const ChartData& data) {
  static constexpr ChartDesign kDesign = {HeaderLine, AllLayout, NormLayout, FoundLayout, ListLayout,
                                          kFooter};
  return ComposeChart(mode, data, kDesign);
}

}  // namespace connbar
