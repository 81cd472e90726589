/*
 * Checks AnsiChartText at three depths. Whole outputs are compared with stored fixtures, one per
 * scenario. The same scenarios then go through a screen model, which turns the colour and cursor
 * sequences into visible rows, so column positions can be checked where a row has no line end and
 * relies on the terminal's wrap. Finally, hand-built byte strings pin the exact sequences of one
 * known row, the header and the footer.
 */
#include "chart/ansi_chart.h"

#include <gtest/gtest.h>

#include "base/version.h"

#include "base/number_text.h"
#include "chart/ansi_bar.h"
#include "chart/ansi_sequences.h"
#include "testing/chart_scenarios.h"
#include "testing/screen_model.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

using namespace ansi;

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(AnsiChartTest, WholeFilesOfEveryLayout) {
  for (const testing::ChartScenario& scenario : testing::ChartScenarios()) {
    const testing::ScenarioChart chart(scenario);
    testing::ExpectBytesMatchFixture(AnsiChartText(chart.data),
                                     "chart/testdata/" + scenario.name + ".ans.txt");
  }
}

// Each chart as an 80-column terminal shows it: every row starts in column 1
// of its own screen row, the box's borders stand in columns 15 and 76 and
// its bottom edge in column 15, and every count is whole.
TEST(AnsiChartTest, RowsKeepTheirPlaceOnAnEightyColumnTerminal) {
  for (const testing::ChartScenario& scenario : testing::ChartScenarios()) {
    SCOPED_TRACE(scenario.name);
    const testing::ScenarioChart chart(scenario);
    const LayoutKind kind = chart.layout.kind;
    const std::vector<ChartRow> rows = LayoutRows(chart.data);
    const std::vector<std::string> screen = testing::ScreenRows(AnsiChartText(chart.data));
    std::size_t bar_rows = 0;
    bool bottom_seen = false;
    for (std::size_t i = 0; i < screen.size(); ++i) {
      const std::string& line = screen[i];
      if (line.find('\xC0') != std::string::npos) {
        EXPECT_EQ(line.find('\xC0'), 14u) << line;
        bottom_seen = true;
      }
      // "%)" marks a bar row; matches are paired with LayoutRows in order, and the count after the
      // loop catches a row that was never drawn.
      if (line.find("%)") == std::string::npos) continue;
      const ChartRow& row = rows.at(bar_rows++);
      // Stops the test before line[14] could be read past the end of a short row.
      ASSERT_GE(line.size(), 15u) << line;
      EXPECT_EQ(line[14], '\xB3') << line;
      const std::string_view text = std::string_view(row.text).substr(0, 6);
      const bool narrow = kind == LayoutKind::kFound || kind == LayoutKind::kNorm;
      // Mirrors NarrowLabel and WideLabel: 2400 becomes " 2400 (" in the narrow layouts and "
      // 2400(" in the wide ones, while a six-character rate fills all 6 columns in both.
      const std::string label =
          (narrow && text.size() <= 5 ? RightAligned(text, 5) + " " : RightAligned(text, 6)) + "(";
      EXPECT_EQ(line.rfind(label, 0), 0u) << line;  // the row starts in column 1
      const std::string count = std::to_string(row.count);
      if (kind == LayoutKind::kNorm) {
        // Norm rows carry no count of their own; it stands on the screen row below the bar.
        const std::string& count_line = screen.at(i + 1);
        EXPECT_EQ(count_line.rfind(RightAligned(row.count, 5) + " ", 0), 0u) << count_line;
      } else {
        EXPECT_EQ(line.size(), 80u) << line;
        EXPECT_TRUE(line.ends_with(count)) << line;
        // The right border gives way to a wide count: up to 4 digits leave it at index 75 (column
        // 76), 5 digits move it to index 74, and the row stays 80 wide.
        EXPECT_EQ(line.rfind('\xB3'), 79 - std::max<std::size_t>(count.size(), 4)) << line;
      }
    }
    EXPECT_EQ(bar_rows, rows.size());
    EXPECT_TRUE(bottom_seen);
  }
}

// A 1995 board of 812 calls: 57 of them at 2400 would be 12.5 %.
TEST(AnsiChartTest, RowsOfA1995Board) {
  CallStats stats;
  stats.total = 812;
  // Count and share are set separately: the share gives the percentage and bar length, the count
  // only the number printed.
  stats.rate_count[RateIndex(2400)] = 57;
  stats.rate_share[RateIndex(2400)] = 12.5;
  const ReportStamp stamp = TakeReportStamp({1995, 3, 5, 9, 7});
  const std::string header = std::string(kBlackBackground) + kEraseScreen + kPlainBoldYellow +
                             " Baudrate Statistic generated on  5 Mar 1995 at  9:07 for the last   "
                             "812 Calls\r\n";
  // 12.5 % of 60 cells is 7.5, drawn as 7: the six of the first band and one of the second, which
  // leaves 53 blanks before the right border.
  const std::string cells = Repeat(BandCell(0), 6) + BandCell(1);
  const std::string bar = "(12.5%) " + std::string(kGreyBackground) + "\xB3" + cells + kPlainGreyOnGrey +
                          std::string(53, ' ') + kBold + "\xB3" + kBlackBackground;

  const std::string found = AnsiChartText({stats, stamp, ChartLayout{LayoutKind::kFound, {}}});
  EXPECT_EQ(found.rfind(header, 0), 0u);
  const std::string found_row = std::string(kYellow) + " 2400 " + kGrey + bar + kBoldGreen + "  57";
  // With "Call" directly before the row and the closing line's 14 blanks directly after it, this
  // also proves that 2400 is the only row and that no line end was written between them.
  EXPECT_NE(found.find("Call" + found_row + "              " + kBoldWhiteOnGrey), std::string::npos);

  const std::string norm = AnsiChartText({stats, stamp, ChartLayout{LayoutKind::kNorm, {}}});
  // Plain yellow is used just for the first Norm row, and this count line just between rows, so
  // the match needs 2400 to be the first row but not the last.
  const std::string norm_lines = std::string(kYellow) + " 2400 " + kGrey + bar + "\r\n" + kBoldGreen +
                                 "   57  calls " + kBoldWhite + " " + kGreyBackground + "\xB3" +
                                 std::string(60, ' ') + kBold + "\xB3" + kBlackBackground + "\r\n";
  EXPECT_NE(norm.find(norm_lines), std::string::npos);
}

TEST(AnsiChartTest, EndsWithTheFooterAndNoLineEnd) {
  const CallStats stats = testing::MixedBoard();
  const ReportStamp stamp = TakeReportStamp({1995, 3, 5, 9, 7});
  for (const LayoutKind kind : {LayoutKind::kAll, LayoutKind::kNorm, LayoutKind::kFound}) {
    const std::string chart = AnsiChartText({stats, stamp, ChartLayout{kind, {}}});
    EXPECT_TRUE(chart.ends_with(std::string(kReset) + kToLineStart));
    // The line end before the colour shows that the footer starts on a line of its own.
    EXPECT_NE(chart.rfind(std::string("\r\n") + kCyan + "CONNBAR Version " + std::string(kVersion)),
              std::string::npos);
  }
}

}  // namespace
}  // namespace connbar
