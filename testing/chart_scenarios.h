#ifndef CONNBAR_TESTING_CHART_SCENARIOS_H_
#define CONNBAR_TESTING_CHART_SCENARIOS_H_

// The boards behind the chart fixtures, shared by the tests of both files.

#include <string>
#include <vector>

#include "chart/chart_layout.h"

namespace connbar::testing {

struct ChartScenario {
  std::string name;  // the fixture's name: chart/testdata/NAME.asc.txt and NAME.ans.txt
  CallStats stats;
  std::vector<std::string> params;
  LocalTime now;
};

// 812 calls of a 1995 board: 5 March 1995 at 9:07, a one-digit day and hour.
inline CallStats MixedBoard() {
  CallStats stats;
  const std::pair<std::size_t, std::int64_t> counts[] = {
      {1, 5}, {2, 57}, {5, 80}, {7, 300}, {8, 40}, {9, 30}, {10, 20}, {11, 15}, {12, 10}, {13, 250}};
  for (const auto& [rate, count] : counts) stats.RateCount[rate] = count;
  stats.OtherCount = 5;
  stats.LocalCount = 9;
  ComputeShares(stats);
  return stats;
}

// 12000 calls, all at 28800: a share of 100 and a five-digit count.
inline CallStats SingleRateBoard() {
  CallStats stats;
  stats.RateCount[13] = 12000;
  ComputeShares(stats);
  return stats;
}

// 5 calls, all at rates outside the table.
inline CallStats OtherRatesBoard() {
  CallStats stats;
  stats.OtherCount = 5;
  ComputeShares(stats);
  return stats;
}

inline std::vector<ChartScenario> ChartScenarios() {
  const LocalTime march{1995, 3, 5, 9, 7};
  const LocalTime december{1999, 12, 31, 23, 59};
  return {
      {"mixed_all", MixedBoard(), {"ALL", "2400"}, march},
      {"mixed_norm", MixedBoard(), {"NORM"}, march},
      {"mixed_found", MixedBoard(), {"FOUND"}, march},
      {"mixed_list", MixedBoard(), {"9600", "14400", "9600", "33600", "all", "1234567"}, march},
      {"single_all", SingleRateBoard(), {"ALL"}, december},
      {"single_norm", SingleRateBoard(), {"NORM"}, december},
      {"single_found", SingleRateBoard(), {"FOUND"}, december},
      {"other_all", OtherRatesBoard(), {"ALL"}, december},
      {"other_found", OtherRatesBoard(), {"FOUND"}, december},
  };
}

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_CHART_SCENARIOS_H_
