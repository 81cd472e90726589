#include "chart/chart_layout.h"

#include "stats/number_text.h"

namespace connbar {
namespace {

constexpr int kBarCells = 60;
// Percent per cell. Not 100 / 60: a full bar needs a share above 99.6.
constexpr double kBarStep = 1.66;

std::string BoxRun(char left, char tee, char right) {
  std::string run(1, left);
  run.append(6, '\xC4');
  for (int tick = 0; tick < 9; ++tick) {
    run += tee;
    run.append(5, '\xC4');
  }
  run += right;
  return run;
}

}  // namespace

std::string BoxTopRun() { return BoxRun('\xDA', '\xC2', '\xBF'); }
std::string BoxBottomRun() { return BoxRun('\xC0', '\xC1', '\xD9'); }

void AppendLine(std::string& out, std::string_view text) {
  out += text;
  out += kChartLineEnd;
}

std::string HeaderText(const ChartData& data) {
  return "Baudrate Statistic generated on " + StampDateText(data.stamp) + " at " +
         StampTimeText(data.stamp) + " for the last " + RightAligned(data.stats.Total, 5) +
         " Calls";
}

std::string ComposeChart(ChartMode mode, const ChartData& data, const ChartDesign& design) {
  std::string out;
  design.header(out, data);
  switch (mode) {
    case ChartMode::All: design.all(out, data); break;
    case ChartMode::Norm: design.norm(out, data); break;
    case ChartMode::Found: design.found(out, data); break;
    case ChartMode::List: design.list(out, data); break;
  }
  out += design.footer;
  return out;
}

std::optional<ChartMode> SelectChartMode(const std::vector<std::string>& params) {
  if (params.empty()) return std::nullopt;
  if (params[0] == "ALL") return ChartMode::All;
  if (params[0] == "FOUND") return ChartMode::Found;
  if (params[0] == "NORM") return ChartMode::Norm;
  if (params.size() > 1) return ChartMode::List;
  return std::nullopt;
}

ListRate LookupListRate(std::string_view text, const CallStats& stats) {
  for (std::size_t i = 0; i < kStandardRates; ++i) {
    if (RateTable[i].RateText == text) return ListRate{stats.RateCount[i], stats.RateShare[i]};
  }
  return ListRate{};
}

std::int16_t ComputeBarLength(double share) {
  return static_cast<std::int16_t>(share / kBarStep);
}

std::string BarFiller(int bar_length) {
  return bar_length < kBarCells ? std::string(kBarCells - bar_length, ' ') : std::string();
}

}  // namespace connbar
