#ifndef CONNBAR_TESTING_CHART_SCENARIOS_H_
#define CONNBAR_TESTING_CHART_SCENARIOS_H_

// The boards behind the chart fixtures, shared by the tests of both files.

#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/layout_words.h"

namespace connbar::testing {

struct ChartScenario {
  std::string name;  // the fixture's name: chart/testdata/NAME.asc.txt and NAME.ans.txt
  CallStats stats;
  std::vector<std::string> words;  // the layout words of its command line
  LocalTime now;
};

// A scenario ready for a chart writer: its stamp, data and layout.
struct ScenarioChart {
  explicit ScenarioChart(const ChartScenario& scenario)
      : stamp(TakeReportStamp(scenario.now)),
        layout(*ChooseLayout(scenario.words)),
        data{scenario.stats, stamp, layout} {}

  ReportStamp stamp;
  ChartLayout layout;
  ChartData data;
};

inline CallStats Board(const std::vector<std::pair<std::int32_t, std::int64_t>>& counts,
                       std::int64_t other = 0, std::vector<NamedRate> named = {}) {
  CallStats stats;
  for (const auto& [rate, count] : counts) {
    for (std::size_t i = 0; i < kStandardRates; ++i) {
      if (kRateTable[i].rate == rate) stats.rate_count[i] = count;
    }
  }
  stats.other_count = other;
  stats.named_other_rates = std::move(named);
  ComputeShares(stats);
  return stats;
}

// 812 calls of a 1995 board: 5 March 1995 at 9:07, a one-digit day and hour.
inline CallStats MixedBoard() {
  CallStats stats = Board({{1200, 5},
                           {2400, 57},
                           {9600, 80},
                           {14400, 300},
                           {16800, 40},
                           {19200, 30},
                           {21600, 20},
                           {24000, 15},
                           {26400, 10},
                           {28800, 250}},
                          5);
  stats.local_count = 9;
  return stats;
}

inline std::vector<ChartScenario> ChartScenarios() {
  const LocalTime march{1995, 3, 5, 9, 7};
  const LocalTime december{1999, 12, 31, 23, 59};
  // Every remote call at one rate, as behind a telnet modem emulator: 100.0 %.
  const CallStats telnet = Board({{28800, 50}});
  // A board of decades: five-digit counts beside other rates.
  const CallStats busy = Board({{2400, 900}, {9600, 3100}, {14400, 12000}, {28800, 10400}, {115200, 12000}},
                               600, {{33600, 300}});
  // 12000 calls, all at 115200: a six-digit label, a full bar and five digits.
  const CallStats fast = Board({{115200, 12000}});
  // 12000 calls, all at 28800: a share of 100 and a five-digit count.
  const CallStats single = Board({{28800, 12000}});
  // A six-digit count in Norm.
  const CallStats decades = Board({{2400, 100000}, {28800, 123456}});
  const CallStats other = Board({}, 5);
  return {
      {"mixed_all", MixedBoard(), {"ALL", "2400"}, march},
      {"mixed_norm", MixedBoard(), {"NORM"}, march},
      {"mixed_found", MixedBoard(), {"FOUND"}, march},
      {"mixed_list", MixedBoard(), {"9600", "14400", "9600", "33600", "all", "1234567", "123456789"}, march},
      {"telnet_all", telnet, {"ALL"}, december},
      {"telnet_norm", telnet, {"NORM"}, december},
      {"telnet_found", telnet, {"FOUND"}, december},
      {"telnet_list", telnet, {"28800", "115200"}, december},
      {"busy_all", busy, {"ALL"}, december},
      {"busy_found", busy, {"FOUND"}, december},
      {"busy_norm", busy, {"NORM"}, december},
      {"busy_list", busy, {"14400", "33600", "115200"}, december},
      {"fast_all", fast, {"ALL"}, december},
      {"fast_found", fast, {"FOUND"}, december},
      {"fast_list", fast, {"115200", "2400"}, december},
      {"single_all", single, {"ALL"}, december},
      {"single_norm", single, {"NORM"}, december},
      {"single_found", single, {"FOUND"}, december},
      {"decades_norm", decades, {"NORM"}, december},
      {"other_all", other, {"ALL"}, december},
      {"other_found", other, {"FOUND"}, december},
  };
}

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_CHART_SCENARIOS_H_
