/*
 * Turns the counted calls into a chart's rows and supplies the label, bar, box and header pieces
 * that a chart file is put together from. LayoutRows picks the rows by layout and gives each its
 * text, count and share. ComputeBarLength then makes cells of a share, and FitBar trims them where
 * a wide count needs the room. ListedOtherRates and LookupListRate are two ends of one path: the
 * first names the rates outside the table before the scan, the second finds their counts
 * afterwards.
 */
#include "chart/chart_layout.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/number_text.h"
#include "chart/chart_geometry.h"
#include "stats/call_slot.h"

namespace connbar {
namespace {

// The first stretch has 6 lines and each later one a tee and 5, so the run is 1 + 6 + 9 * 6 + 1 =
// 62 characters: the 60 cells and both borders.
std::string BoxRun(char left, char tee, char right) {
  using namespace chart_geometry;
  std::string run(1, left);
  run.append(kCellsPerTick, glyph::kHorizontal);
  for (int tick = 0; tick < kTicks; ++tick) {
    run += tee;
    run.append(kCellsPerTick - 1, glyph::kHorizontal);
  }
  run += right;
  return run;
}

// A rate's text in a row: the sysop's label for it, or its digits.
std::string RateRowText(std::int32_t rate, std::string_view digits, const RateLabels* labels) {
  return std::string(labels ? ShownRateText(*labels, rate, digits) : digits);
}

// The rate is a position in kRateTable, not a speed; the counts and shares are indexed by the same
// position.
ChartRow RateRow(std::size_t rate, const ChartData& data) {
  return {RateRowText(kRateTable[rate].rate, kRateTable[rate].rate_text, data.labels),
          data.stats.rate_count[rate], data.stats.rate_share[rate]};
}

}  // namespace

std::vector<ChartRow> LayoutRows(const ChartData& data) {
  std::vector<ChartRow> rows;
  switch (data.layout.kind) {
    case LayoutKind::kAll:
      for (std::size_t rate = 0; rate < kStandardRates; ++rate) rows.push_back(RateRow(rate, data));
      break;
    case LayoutKind::kNorm:
      for (const std::size_t rate : kNormRates) rows.push_back(RateRow(rate, data));
      break;
    case LayoutKind::kFound:
      for (std::size_t rate = 0; rate < kStandardRates; ++rate) {
        // The share decides, not the count, so the shares must be computed before a Found chart is
        // laid out.
        if (data.stats.rate_share[rate] > 0) rows.push_back(RateRow(rate, data));
      }
      break;
    case LayoutKind::kList:
      for (const ListRow& row : data.layout.list_rows) {
        const ListRate looked_up = LookupListRate(row, data.stats);
        // The label is looked up by the rate; a word that names no rate is shown as it was given.
        const std::string text = row.rate ? RateRowText(*row.rate, BlankControlBytes(row.label), data.labels)
                                          : BlankControlBytes(row.label);
        rows.push_back({text, looked_up.rate_count, looked_up.rate_share});
      }
      break;
  }
  return rows;
}

ListRate LookupListRate(const ListRow& row, const CallStats& stats) {
  if (!row.rate) return ListRate{};
  // A rate's decimal text has no leading zero: the word is the table's
  // RateText exactly when it names a rate of the table.
  const std::size_t slot = CallSlotOf(*row.rate);
  // Slots below kStandardRates are table positions, so the slot indexes the counts directly.
  if (slot < kStandardRates) return ListRate{stats.rate_count[slot], stats.rate_share[slot]};
  for (const NamedRate& named : stats.named_other_rates) {
    if (named.rate == *row.rate) return ListRate{named.count, named.share};
  }
  return ListRate{};
}

std::vector<NamedRate> ListedOtherRates(const std::vector<ListRow>& rows) {
  std::vector<NamedRate> named;
  for (const ListRow& row : rows) {
    const std::optional<std::int32_t> rate = row.rate;
    // Rates of the table are counted without being named here.
    if (!rate || CallSlotOf(*rate) != kOtherSlot) continue;
    const bool seen = std::any_of(named.begin(), named.end(),
                                  [&](const NamedRate& earlier) { return earlier.rate == *rate; });
    if (!seen) named.push_back({*rate});
  }
  return named;
}

BarLength ComputeBarLength(double share) {
  // The cast drops the fraction: 99.5 / 1.66 is 59.9 and gives 59, while 100 gives 60.2 and so 60.
  return static_cast<std::int16_t>(share / chart_geometry::kBarStep);
}

BarFit FitBar(int bar_length, std::size_t count_width, std::size_t count_field) {
  // The widths are compared before subtracting because they are unsigned and a narrow count would
  // wrap around. A 5-digit count in a field of 4 leaves 59 cells, so a full bar loses one.
  const int area = kBarCells - static_cast<int>(count_width > count_field ? count_width - count_field : 0);
  const int cells = std::clamp(bar_length, 0, std::max(area, 0));
  return {cells, std::max(area - cells, 0)};
}

std::string FittedLabel(std::string_view text, std::size_t width) {
  // Both ways give exactly width columns, for a width of at least 1. In 7 columns "2400" becomes "
  // 2400 (", but "115200" has no room for the blank and becomes "115200(".
  if (text.size() + 2 <= width) return RightAligned(text, static_cast<int>(width - 2)) + " (";
  return std::string(text.substr(0, width - 1)) + "(";
}

void AppendLine(std::string& out, std::string_view text) {
  out += text;
  out += kChartLineEnd;
}

std::string BoxTopRun() {
  using namespace chart_geometry::glyph;
  return BoxRun(kTopLeft, kTopTee, kTopRight);
}
std::string BoxBottomRun() {
  using namespace chart_geometry::glyph;
  return BoxRun(kBottomLeft, kBottomTee, kBottomRight);
}

std::string GeneratedOn(const ReportStamp& stamp) {
  return "generated on " + StampDateText(stamp) + " at " + StampTimeText(stamp);
}

std::string HeaderText(const ChartData& data, std::size_t max_columns) {
  const std::string start = "Baudrate Statistic " + GeneratedOn(data.stamp);
  const std::string calls = RightAligned(data.stats.total, chart_geometry::kHeaderTotalField) + " Calls";
  if (data.window_days) {
    const std::string days = " in " + std::to_string(*data.window_days) + " days";
    const std::string full = start + ", " + calls + days;
    // The short form drops the blank after the comma and the padding of the total. It is not
    // measured again, so a huge total can still pass max_columns.
    return full.size() <= max_columns ? full
                                      : start + "," + std::to_string(data.stats.total) + " Calls" + days;
  }
  const std::string full = start + " for the last " + calls;
  // With a two-digit day, month in three letters and 79 columns, a total of 7 digits just fits the
  // long form and one of 8 does not.
  return full.size() <= max_columns ? full : start + " for " + calls;
}

}  // namespace connbar
