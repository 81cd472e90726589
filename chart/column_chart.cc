// The bulletins of columns: calls by hour and per day, a bar standing over
// each period on a scale of calls up to the busiest period's.

#include <algorithm>

#include "base/number_text.h"
#include "chart/activity_chart.h"
#include "chart/ansi_lines.h"
#include "chart/ansi_sequences.h"
#include "chart/chart_geometry.h"

namespace connbar {
namespace {

using namespace chart_geometry;

// The scale's numbers, right-aligned, then the axis: the bars from column 8.
constexpr int kScaleField = 6;
constexpr char kAxisTick = '\xB4';  // a tee pointing left, at the rows the scale names

// The cells of a period's bar: any call shows, the busiest fills them all.
int FilledCells(std::int64_t value, std::int64_t top) {
  if (value <= 0) return 0;
  return static_cast<int>(std::min<std::int64_t>(kColumnRows, (value * kColumnRows + top - 1) / top));
}

// The busiest period's calls, the top of the scale; 1 when there are none,
// so that no bar stands and the scale names nothing above 0.
std::int64_t Top(const ColumnChart& chart) {
  const auto busiest = std::max_element(chart.values.begin(), chart.values.end());
  return busiest == chart.values.end() ? 1 : std::max<std::int64_t>(*busiest, 1);
}

bool AnyCall(const ColumnChart& chart) {
  return std::any_of(chart.values.begin(), chart.values.end(), [](std::int64_t value) { return value > 0; });
}

// The scale names the busiest period's calls at the top and half of them
// at the middle row, where they are calls at all.
std::string ScaleNumber(const ColumnChart& chart, int row, std::int64_t top) {
  if (row == kColumnRows && AnyCall(chart)) return RightAligned(top, kScaleField);
  if (row == kColumnRows / 2 && top / 2 > 0) return RightAligned(top / 2, kScaleField);
  return std::string(kScaleField, ' ');
}

char AxisAt(int row) { return row == kColumnRows || row == kColumnRows / 2 ? kAxisTick : glyph::kVertical; }

// The bars' cells on a row, blanks trailing them cut.
std::string BarCells(const ColumnChart& chart, int row, std::int64_t top) {
  std::string cells;
  for (const std::int64_t value : chart.values) {
    cells.append(chart.pitch - 1, FilledCells(value, top) >= row ? glyph::kFullBlock : ' ');
    cells += ' ';
  }
  cells.erase(cells.find_last_not_of(' ') + 1);
  return cells;
}

std::string AxisLine(const ColumnChart& chart) {
  return RightAligned(0, kScaleField) + glyph::kBottomLeft +
         std::string(chart.values.size() * chart.pitch, glyph::kHorizontal);
}

std::string LabelLine(const std::string& labels) {
  std::string line = std::string(kScaleField + 1, ' ') + labels;
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The bars' colour by height: green low, yellow, red near the top.
const char* RowColour(int row) {
  if (row > 2 * kColumnRows / 3) return ansi::kBoldRed;
  if (row > kColumnRows / 3) return ansi::kBoldYellow;
  return ansi::kBoldGreen;
}

}  // namespace

std::string AsciiColumnChartText(const ColumnChart& chart) {
  const std::int64_t top = Top(chart);
  std::string out;
  AppendLine(out, chart.title);
  AppendLine(out, chart.subtitle);
  AppendLine(out, " Calls");
  for (int row = kColumnRows; row >= 1; --row) {
    AppendLine(out, ScaleNumber(chart, row, top) + AxisAt(row) + BarCells(chart, row, top));
  }
  AppendLine(out, AxisLine(chart));
  for (const std::string& labels : chart.label_lines) AppendLine(out, LabelLine(labels));
  if (!chart.note.empty()) AppendLine(out, chart.note);
  out += FooterTitle() + chart.credit;
  return out;
}

std::string AnsiColumnChartText(const ColumnChart& chart) {
  using namespace ansi;
  const std::int64_t top = Top(chart);
  std::string out;
  AppendLine(out, HeaderLine(chart.title));
  AppendLine(out, SubtitleLine(chart.subtitle));
  AppendLine(out, std::string(kBoldYellow) + " Calls");
  for (int row = kColumnRows; row >= 1; --row) {
    AppendLine(out, kGrey + ScaleNumber(chart, row, top) + kBoldWhite + AxisAt(row) + RowColour(row) +
                        BarCells(chart, row, top));
  }
  const std::string axis = AxisLine(chart);
  AppendLine(out, kGrey + axis.substr(0, kScaleField) + kBoldWhite + axis.substr(kScaleField));
  for (const std::string& labels : chart.label_lines) AppendLine(out, kBoldYellow + LabelLine(labels));
  if (!chart.note.empty()) AppendLine(out, NoteLine(chart.note));
  out += Footer(chart.credit);
  return out;
}

}  // namespace connbar
