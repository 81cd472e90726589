/*
 * Checks the arithmetic and text pieces that chart rows are made of, mostly with tables of inputs
 * and expected results. The cases sit on the edges: shares just below and above a cell, counts
 * wider than their field, labels one character too long. The List tests make their rows through
 * Row, so the parsing of the word is tested together with the lookup. The stats are filled in by
 * hand, without a scan.
 */
#include "chart/chart_layout.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

TEST(ComputeBarLengthTest, TruncatesTheShareOverTheBarStep) {
  // 100 / 61 is 1.639, just under one step of 1.66, and gives no cell; 100 / 60 is 1.667 and gives
  // one. At the far end 99.5 stops at 59 and 99.7 reaches 60.
  const std::pair<double, int> cases[] = {
      {0.0, 0},        {100.0 / 61, 0}, {100.0 / 60, 1}, {12.5, 7},   {25.0, 15}, {100.0 / 3, 20}, {50.0, 30},
      {200.0 / 3, 40}, {99.5, 59},      {99.7, 60},      {100.0, 60}, {1.66, 1},  {1.6599, 0},
  };
  for (const auto& [share, length] : cases) EXPECT_EQ(ComputeBarLength(share), length) << share;
}

TEST(FitBarTest, AWideCountTakesTheFillerThenTheBarsEnd) {
  // With a field of 4, a count of 6 digits takes 2 columns. A bar of 7 keeps its cells and the
  // filler drops from 53 to 51; a bar of 59 has one blank to give and loses one cell as well. The
  // last two cases hold lengths outside 0 to 60 to that range.
  const struct {
    int bar_length;
    std::size_t count_width;
    int cells, filler;
  } cases[] = {
      {0, 4, 0, kBarCells}, {7, 4, 7, 53},  {60, 4, 60, 0}, {60, 3, 60, 0},  {7, 5, 7, 52},
      {7, 6, 7, 51},        {60, 5, 59, 0}, {59, 6, 58, 0}, {100, 4, 60, 0}, {-1, 4, 0, 60},
  };
  for (const auto& c : cases) {
    const BarFit fit = FitBar(c.bar_length, c.count_width, 4);
    EXPECT_EQ(fit.cells, c.cells) << c.bar_length << " cells, count of " << c.count_width;
    EXPECT_EQ(fit.filler, c.filler) << c.bar_length << " cells, count of " << c.count_width;
  }
}

TEST(FittedLabelTest, LabelsGiveWayToNumbers) {
  // An empty text still fills its width, so the "(" keeps its column.
  const struct {
    const char* text;
    std::size_t width;
    const char* label;
  } cases[] = {
      {"2400", 8, "  2400 ("},   {"115200", 8, "115200 ("},  {"2400", 7, " 2400 ("},
      {"115200", 7, "115200("},  {"1234567", 8, "1234567("}, {"123456789", 8, "1234567("},
      {"1234567", 7, "123456("}, {"", 8, "       ("},
  };
  for (const auto& c : cases) EXPECT_EQ(FittedLabel(c.text, c.width), c.label) << c.text;
}

// A List row as the command line makes it: its word and the rate it names.
ListRow Row(const std::string& word) { return {word, ParseRateText(word)}; }

TEST(LookupListRateTest, MatchesTheRateTextExactly) {
  CallStats stats;
  stats.rate_count[RateIndex(300)] = 3;
  stats.rate_count[RateIndex(115200)] = 1;
  ComputeShares(stats);
  EXPECT_EQ(LookupListRate(Row("300"), stats).rate_count, 3);
  // 3 of the 4 calls are at 300.
  EXPECT_EQ(LookupListRate(Row("300"), stats).rate_share, 75.0);
  EXPECT_EQ(LookupListRate(Row("115200"), stats).rate_count, 1);
  // Set after ComputeShares, so the lookup must hand back the stored 40.0 as it stands.
  stats.named_other_rates = {{33600, 2, 40.0}};
  EXPECT_EQ(LookupListRate(Row("33600"), stats).rate_count, 2);
  EXPECT_EQ(LookupListRate(Row("33600"), stats).rate_share, 40.0);
  // "31200" differs from the other misses: it is a proper rate, but named_other_rates has no entry
  // for it, so the search runs to its end.
  for (const char* miss : {"0300", "300bps", " 300", "ALL", "033600", "31200", ""}) {
    EXPECT_EQ(LookupListRate(Row(miss), stats).rate_count, 0) << miss;
    EXPECT_EQ(LookupListRate(Row(miss), stats).rate_share, 0.0) << miss;
  }
}

TEST(ListedOtherRatesTest, RatesOutsideTheTableEachOnce) {
  std::vector<ListRow> rows;
  // 28800 is in the table, the second 31200 is a repeat, and the last four words name no rate.
  for (const char* word : {"28800", "31200", "33600", "31200", "033600", "FOO", "0", "-300"})
    rows.push_back(Row(word));
  const std::vector<NamedRate> named = ListedOtherRates(rows);
  ASSERT_EQ(named.size(), 2u);
  // The order is that of first mention, which a search by rate does not need but the result keeps.
  EXPECT_EQ(named[0].rate, 31200);
  EXPECT_EQ(named[1].rate, 33600);
}

// A sysop's label stands for its rate in every layout's rows, a List
// row's word too; a rate no row shows changes nothing.
TEST(LayoutRowsTest, LabelsStandForTheirRates) {
  CallStats stats;
  stats.rate_count[RateIndex(57600)] = 3;
  // The shares are set along with the counts because the Found layout selects by share.
  stats.rate_share[RateIndex(57600)] = 75.0;
  stats.rate_count[RateIndex(2400)] = 1;
  stats.rate_share[RateIndex(2400)] = 25.0;
  const ReportStamp stamp = TakeReportStamp(LocalTime{2027, 1, 3, 22, 15});
  const RateLabels labels = {{57600, "Telnet"}, {2400, "Modem"}, {99, "Gone"}};
  const std::vector<ListRow> list = {{"57600", 57600}, {"9600", 9600}, {"abc", std::nullopt}};
  const auto texts = [&](LayoutKind kind) {
    // The layout needs a name of its own here, as ChartData refers to it while LayoutRows runs.
    // The list is passed for every kind, and layouts other than List ignore it.
    const ChartLayout layout{kind, list};
    std::vector<std::string> shown;
    for (const ChartRow& row : LayoutRows(ChartData(stats, stamp, layout, &labels)))
      shown.push_back(row.text);
    return shown;
  };
  // Rows follow the table, 2400 before 57600, although the labels are given the other way round.
  EXPECT_EQ(texts(LayoutKind::kFound), (std::vector<std::string>{"Modem", "Telnet"}));
  EXPECT_EQ(texts(LayoutKind::kAll)[RateIndex(57600)], "Telnet");
  EXPECT_EQ(texts(LayoutKind::kNorm)[0], "Modem");
  EXPECT_EQ(texts(LayoutKind::kList), (std::vector<std::string>{"Telnet", "9600", "abc"}));
}

// With a window the header says the calls of its days; a total too wide
// for that gives way.
TEST(HeaderTextTest, TheWindowsDays) {
  CallStats stats;
  stats.total = 1447;
  const ReportStamp stamp = TakeReportStamp(LocalTime{2027, 1, 3, 22, 15});
  const ChartLayout all;
  // The total is right-aligned in 5 columns, hence two blanks before 1447.
  EXPECT_EQ(HeaderText(ChartData(stats, stamp, all, nullptr, 30), 79),
            "Baudrate Statistic generated on  3 Jan 2027 at 22:15,  1447 Calls in 30 days");
  EXPECT_EQ(HeaderText(ChartData(stats, stamp, all), 79),
            "Baudrate Statistic generated on  3 Jan 2027 at 22:15 for the last  1447 Calls");
  stats.total = 1234567890;
  const std::string wide = HeaderText(ChartData(stats, stamp, all, nullptr, 36500), 78);
  // This is 83 columns for a limit of 78: the short form is the last resort and nothing is cut
  // from it.
  EXPECT_EQ(wide, "Baudrate Statistic generated on  3 Jan 2027 at 22:15,1234567890 Calls in 36500 days");
}

}  // namespace
}  // namespace connbar
