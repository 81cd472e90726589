#include "chart/ascii_chart.h"

#include "base/number_text.h"
#include "chart/chart_geometry.h"

namespace connbar {
namespace {

using namespace chart_geometry;

// The scales over and under the box, with their headings.
const std::string kNormTopScale = ScaleText("  Bps    %", kAsciiNormTopScale);
const std::string kNormBottomScale = ScaleText("", kAsciiNormBottomScale);
const std::string kScale = ScaleText("", kAsciiScale);
const std::string kListScale = ScaleText("  Bps     %", kAsciiScale);
const std::string kRowSeparator = std::string(kColumnsBeforeBorder, ' ') + "\xB3";

const std::string kMargin(kColumnsBeforeBorder, ' ');  // the blanks before the box
constexpr char kBoxHeading[] = "   Bps    %   ";
static_assert(sizeof kBoxHeading - 1 == kColumnsBeforeBorder);

// Label, share, "%)", the left border in column 15, bar and filler, count.
void CountedRow(std::string& out, const ChartRow& row) {
  const std::string share = FixedPoint(row.share, 1, kShareField);
  const std::string count = RightAligned(row.count, kCountField);
  out += FittedLabel(row.text, kAsciiLabelColumns - (share.size() - kShareField));
  out += share;
  out += "%)\xB3";
  const BarFit bar = FitBar(ComputeBarLength(row.share), count.size(), kCountField);
  out.append(bar.cells, '\xDB');
  out.append(bar.filler, ' ');
  AppendLine(out, count);
}

// Label, share, "%) " and the left border in column 15, then the bar; a
// share of 100.0 takes the blank before the border.
void NormRow(std::string& out, const ChartRow& row) {
  const std::string share = FixedPoint(row.share, 1, kShareField);
  out += FittedLabel(row.text, kAsciiNormLabelColumns);
  out += share;
  out += share.size() > kShareField ? "%)\xB3" : "%) \xB3";
  out.append(FitBar(ComputeBarLength(row.share), 0, 0).cells, '\xDB');
  out += kChartLineEnd;
}

}  // namespace

std::string AsciiChartText(ChartMode mode, const ChartData& data) {
  const std::vector<ChartRow> rows = LayoutRows(mode, data);
  std::string out;
  AppendLine(out, HeaderText(data, kWidestLine));
  switch (mode) {
    case ChartMode::kAll:
      AppendLine(out, kBoxHeading + BoxTopRun());
      for (const ChartRow& row : rows) CountedRow(out, row);
      AppendLine(out, kMargin + BoxBottomRun());
      AppendLine(out, kScale);
      break;
    case ChartMode::kNorm:
      AppendLine(out, kNormTopScale);
      AppendLine(out, kMargin + BoxTopRun());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) AppendLine(out, kRowSeparator);
        NormRow(out, rows[i]);
      }
      AppendLine(out, kMargin + BoxBottomRun());
      AppendLine(out, kNormBottomScale);
      break;
    case ChartMode::kFound:
    case ChartMode::kList:
      AppendLine(out, "");
      AppendLine(out, mode == ChartMode::kFound ? kScale : kListScale);
      AppendLine(out, (mode == ChartMode::kFound ? kBoxHeading : kMargin) + BoxTopRun());
      for (const ChartRow& row : rows) CountedRow(out, row);
      AppendLine(out, kMargin + BoxBottomRun());
      AppendLine(out, kScale);
      break;
  }
  out += FooterTitle() + kFooterCredit;
  return out;
}

}  // namespace connbar
