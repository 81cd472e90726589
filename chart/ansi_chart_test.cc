#include "chart/ansi_chart.h"

#include <gtest/gtest.h>

#include "testing/chart_scenarios.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

const std::vector<std::string> kNoParams;

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(AnsiChartTest, WholeFilesOfEveryLayout) {
  for (const testing::ChartScenario& scenario : testing::ChartScenarios()) {
    const ReportStamp stamp = TakeReportStamp(scenario.now);
    const ChartData data{scenario.stats, stamp, scenario.params};
    const std::string chart = AnsiChartText(*SelectChartMode(scenario.params), data);
    testing::ExpectBytesMatchFixture(chart, "chart/testdata/" + scenario.name + ".ans.txt");
  }
}

TEST(AnsiChartTest, WorkedExample) {
  CallStats stats;
  stats.Total = 812;
  stats.RateCount[2] = 57;
  stats.RateShare[2] = 12.5;
  const ReportStamp stamp = TakeReportStamp({1995, 3, 5, 9, 7});
  const std::string header =
      "\x1B[40m\x1B[2J\x1B[0;1;33m Baudrate Statistic generated on  5 Mar 1995 at  9:07 for the "
      "last   812 Calls\r\n";
  const std::string cells = Repeat("\x1B[0;34m\xDB", 6) + "\x1B[1m\xDB";

  const std::string found = AnsiChartText(ChartMode::Found, {stats, stamp, kNoParams});
  EXPECT_EQ(found.rfind(header, 0), 0u);
  const std::string found_row = "\x1B[33m 2400 \x1B[37m(12.5%) \x1B[47m\xB3" + cells +
                                "\x1B[0;37;47m" + std::string(53, ' ') +
                                "\x1B[1m\xB3\x1B[40m\x1B[1;32m  57";
  EXPECT_NE(found.find("Call" + found_row + "              \x1B[1;37;47m"), std::string::npos);

  const std::string norm = AnsiChartText(ChartMode::Norm, {stats, stamp, kNoParams});
  const std::string norm_lines = "\x1B[33m 2400 \x1B[37m(12.5%) \x1B[47m\xB3" + cells +
                                 "\x1B[0;37;47m" + std::string(53, ' ') + "\x1B[1m\xB3\x1B[40m\r\n" +
                                 "\x1B[1;32m   57  calls \x1B[1;37m \x1B[47m\xB3" +
                                 std::string(60, ' ') + "\x1B[1m\xB3\x1B[40m\r\n";
  EXPECT_NE(norm.find(norm_lines), std::string::npos);
}

TEST(AnsiChartTest, EndsWithTheFooterAndNoLineEnd) {
  const CallStats stats = testing::MixedBoard();
  const ReportStamp stamp = TakeReportStamp({1995, 3, 5, 9, 7});
  for (const ChartMode mode : {ChartMode::All, ChartMode::Norm, ChartMode::Found}) {
    const std::string chart = AnsiChartText(mode, {stats, stamp, kNoParams});
    const std::string end = "\x1B[0m\x1B[255D";
    ASSERT_GE(chart.size(), end.size());
    EXPECT_EQ(chart.substr(chart.size() - end.size()), end);
    EXPECT_NE(chart.rfind("\r\n\x1B[36mCONNBAR Version 1.00"), std::string::npos);
  }
}

}  // namespace
}  // namespace connbar
