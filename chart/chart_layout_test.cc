#include "chart/chart_layout.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

using Params = std::vector<std::string>;

TEST(SelectChartModeTest, KeywordsExactlyThenListsThenNothing) {
  const std::pair<Params, std::optional<ChartMode>> cases[] = {
      {{"ALL"}, ChartMode::All},
      {{"ALL", "2400"}, ChartMode::All},
      {{"FOUND"}, ChartMode::Found},
      {{"NORM"}, ChartMode::Norm},
      {{"NORM", "ALL"}, ChartMode::Norm},
      {{"2400", "9600"}, ChartMode::List},
      {{"all", "NORM"}, ChartMode::List},
      {{"2400"}, std::nullopt},
      {{"all"}, std::nullopt},
      {{"Norm"}, std::nullopt},
      {{"ALL "}, std::nullopt},
      {{""}, std::nullopt},
  };
  for (const auto& [params, mode] : cases) {
    EXPECT_EQ(SelectChartMode(params), mode) << params[0] << " and " << params.size() - 1 << " more";
  }
}

TEST(ComputeBarLengthTest, TruncatesTheShareOverTheBarStep) {
  const std::pair<double, int> cases[] = {
      {0.0, 0},       {100.0 / 61, 0}, {100.0 / 60, 1}, {12.5, 7},       {25.0, 15},
      {100.0 / 3, 20}, {50.0, 30},     {200.0 / 3, 40}, {99.5, 59},
      {99.7, 60},     {100.0, 60},     {1.66, 1},       {1.6599, 0},
  };
  for (const auto& [share, length] : cases) EXPECT_EQ(ComputeBarLength(share), length) << share;
}

TEST(BarFillerTest, CompletesTheBarTo60Cells) {
  EXPECT_EQ(BarFiller(0), std::string(60, ' '));
  EXPECT_EQ(BarFiller(7), std::string(53, ' '));
  EXPECT_EQ(BarFiller(60), "");
  EXPECT_EQ(BarFiller(61), "");
}

TEST(LookupListRateTest, MatchesTheRateTextExactly) {
  CallStats stats;
  stats.RateCount[0] = 3;
  stats.RateCount[17] = 1;
  ComputeShares(stats);
  EXPECT_EQ(LookupListRate("300", stats).RateCount, 3);
  EXPECT_EQ(LookupListRate("300", stats).RateShare, 75.0);
  EXPECT_EQ(LookupListRate("115200", stats).RateCount, 1);
  for (const char* miss : {"0300", "300bps", " 300", "ALL", "33600", ""}) {
    EXPECT_EQ(LookupListRate(miss, stats).RateCount, 0) << miss;
    EXPECT_EQ(LookupListRate(miss, stats).RateShare, 0.0) << miss;
  }
}

}  // namespace
}  // namespace connbar
