/*
 * Checks the text of CONNBAR.ASC in three ways: whole files against stored fixtures, rules that
 * hold for the lines of every scenario, and single lines written out by hand. The tests build a
 * ChartData, pass it to AsciiChartText and, apart from the fixture test, cut the result with
 * Lines. ChartData keeps references to its stats, stamp and layout, so these have to live until
 * the text is built; a layout made inside the call does, as it lasts to the end of that statement.
 */
#include "chart/ascii_chart.h"

#include <gtest/gtest.h>

#include "base/version.h"

#include "testing/chart_scenarios.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

// The lines of a chart, split at CR LF; the last is the footer.
std::vector<std::string> Lines(const std::string& chart) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The step of 2 passes both the CR and the LF. A chart that ended in CR LF would leave an empty
  // string as its last piece, which the footer test relies on.
  for (std::size_t end; (end = chart.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(chart.substr(start, end - start));
  }
  lines.push_back(chart.substr(start));
  return lines;
}

TEST(AsciiChartTest, WholeFilesOfEveryLayout) {
  for (const testing::ChartScenario& scenario : testing::ChartScenarios()) {
    const testing::ScenarioChart chart(scenario);
    testing::ExpectBytesMatchFixture(AsciiChartText(chart.data),
                                     "chart/testdata/" + scenario.name + ".asc.txt");
  }
}

TEST(AsciiChartTest, EveryLineFitsAnEightyColumnTerminalWithTheBorderInColumn15) {
  for (const testing::ChartScenario& scenario : testing::ChartScenarios()) {
    SCOPED_TRACE(scenario.name);
    const testing::ScenarioChart chart(scenario);
    const LayoutKind kind = chart.layout.kind;
    const std::vector<ChartRow> rows = LayoutRows(chart.data);
    std::size_t bar_rows = 0;
    for (const std::string& line : Lines(AsciiChartText(chart.data))) {
      EXPECT_LE(line.size(), 79u) << line;
      // Rows of bars are known by the "%)" after their share; the scale lines end in " %" and are
      // passed over.
      if (line.find("%)") == std::string::npos) continue;
      // Stops the test before line[14] could read past a short line.
      ASSERT_GE(line.size(), 15u);
      EXPECT_EQ(line[14], '\xB3') << line;
      const ChartRow& row = rows.at(bar_rows++);
      // Norm rows end with their bar and show no count.
      if (kind != LayoutKind::kNorm) {
        EXPECT_TRUE(line.ends_with(std::to_string(row.count))) << line;
      }
    }
    // The loop alone would not notice a row that is absent from the text.
    EXPECT_EQ(bar_rows, rows.size());
  }
}

// A 1995 board of 812 calls: 57 of them at 2400 would be 12.5 %.
TEST(AsciiChartTest, RowsOfA1995Board) {
  CallStats stats;
  stats.total = 812;
  stats.rate_count[RateIndex(2400)] = 57;
  stats.rate_share[RateIndex(2400)] = 12.5;
  const ReportStamp stamp = TakeReportStamp({1995, 3, 5, 9, 7});
  const std::vector<ListRow> list = {{"2400", 2400}, {"9600", 9600}};

  const auto found = Lines(AsciiChartText({stats, stamp, ChartLayout{LayoutKind::kFound, {}}}));
  EXPECT_EQ(found[0], "Baudrate Statistic generated on  5 Mar 1995 at  9:07 for the last   812 Calls");
  // 12.5 / 1.66 is 7.53, so 7 cells are filled and 53 stay blank. Label and share take 14 columns,
  // the border 1, the bar area 60 and the count 4: 79 in all.
  const std::string rate_row = "  2400 (12.5%)\xB3" + std::string(7, '\xDB') + std::string(53, ' ') + "  57";
  EXPECT_EQ(found[4], rate_row);
  EXPECT_EQ(found[4].size(), 79u);

  const auto norm = Lines(AsciiChartText({stats, stamp, ChartLayout{LayoutKind::kNorm, {}}}));
  // The narrower label leaves a blank before the border, which so stays in column 15; with no
  // filler or count the row ends after 14 + 1 + 7 = 22 columns.
  EXPECT_EQ(norm[3], " 2400 (12.5%) \xB3" + std::string(7, '\xDB'));
  EXPECT_EQ(norm[3].size(), 22u);

  const auto rows = Lines(AsciiChartText({stats, stamp, ChartLayout{LayoutKind::kList, list}}));
  EXPECT_EQ(rows[4], rate_row);
  // A List row is shown even when its rate has no calls.
  EXPECT_EQ(rows[5], "  9600 ( 0.0%)\xB3" + std::string(60, ' ') + "   0");
}

TEST(AsciiChartTest, AVeryLongTotalKeepsTheHeaderWithin79Columns) {
  CallStats stats;
  stats.total = 123456789012;
  const ReportStamp stamp = TakeReportStamp({1999, 12, 31, 23, 59});
  const auto lines = Lines(AsciiChartText({stats, stamp, ChartLayout{LayoutKind::kFound, {}}}));
  // With "for the last" the line would take 84 columns; with "for" it takes 75.
  EXPECT_EQ(lines[0], "Baudrate Statistic generated on 31 Dec 1999 at 23:59 for 123456789012 Calls");
}

TEST(AsciiChartTest, EndsWithTheFooterAndNoLineEnd) {
  const CallStats stats = testing::MixedBoard();
  const ReportStamp stamp = TakeReportStamp({1995, 3, 5, 9, 7});
  for (const LayoutKind kind : {LayoutKind::kAll, LayoutKind::kNorm, LayoutKind::kFound}) {
    const auto lines = Lines(AsciiChartText({stats, stamp, ChartLayout{kind, {}}}));
    EXPECT_EQ(lines.back(),
              "CONNBAR Version " + std::string(kVersion) + " - connect rates of this board's callers");
  }
}

}  // namespace
}  // namespace connbar
