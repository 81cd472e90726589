/*
 * Builds the bulletins without colour as code page 437 text, for the call-rate layouts and for any
 * RowChart. Both public functions append to one string from top to bottom: header, scales and box
 * top, a line per row, box bottom, scale and footer. CountedRow draws the rows of both, NormRow
 * those of the Norm layout. Whatever stands before the box must fill exactly kColumnsBeforeBorder
 * columns, or the left border breaks out of line.
 */
#include "chart/ascii_chart.h"

#include "chart/activity_chart.h"

#include "base/number_text.h"
#include "chart/chart_geometry.h"

namespace connbar {
namespace {

using namespace chart_geometry;

// The blanks before the box.
std::string Margin() { return std::string(kColumnsBeforeBorder, ' '); }
// The left border alone, between the rows of the Norm layout.
std::string RowSeparator() { return Margin() + glyph::kVertical; }

constexpr char kBoxHeading[] = "   Bps    %   ";
// sizeof counts the terminating null, hence the 1 taken off.
static_assert(sizeof kBoxHeading - 1 == kColumnsBeforeBorder);

// Label, share, "%)", the left border in column 15, bar and filler, count.
void CountedRow(std::string& out, const ChartRow& row) {
  const std::string share = FixedPoint(row.share, 1, kShareField);
  const std::string count = RightAligned(row.count, kCountField);
  // A share of 100.0 is one column wider than its field, so the label gives up one column and the
  // border stays in column 15.
  out += FittedLabel(row.text, kAsciiLabelColumns - (share.size() - kShareField));
  out += share;
  out += "%)";
  out += glyph::kVertical;
  // A count wider than its field takes its extra columns from the bar area. With 60 cells and a
  // 4-column count the line is 15 + 60 + 4 = 79 columns.
  const BarFit bar = FitBar(ComputeBarLength(row.share), count.size(), kCountField);
  out.append(bar.cells, glyph::kFullBlock);
  out.append(bar.filler, ' ');
  AppendLine(out, count);
}

// Label, share, "%) " and the left border in column 15, then the bar; a
// share of 100.0 takes the blank before the border.
void NormRow(std::string& out, const ChartRow& row) {
  const std::string share = FixedPoint(row.share, 1, kShareField);
  out += FittedLabel(row.text, kAsciiNormLabelColumns);
  out += share;
  out += share.size() > kShareField ? "%)" : "%) ";
  out += glyph::kVertical;
  // No count follows the bar, so nothing is reserved for one and the line ends at the last block
  // without filler.
  out.append(FitBar(ComputeBarLength(row.share), 0, 0).cells, glyph::kFullBlock);
  out += kChartLineEnd;
}

}  // namespace

std::string AsciiChartText(const ChartData& data) {
  const LayoutKind kind = data.layout.kind;
  const std::vector<ChartRow> rows = LayoutRows(data);
  std::string out;
  // The header may use the full width here; the ANSI chart passes one column less because its line
  // starts with a blank.
  AppendLine(out, HeaderText(data, kWidestLine));
  // The scales over and under the box, with their headings.
  const std::string scale = ScaleText("", kAsciiScale);
  switch (kind) {
    case LayoutKind::kAll:
      AppendLine(out, kBoxHeading + BoxTopRun());
      for (const ChartRow& row : rows) CountedRow(out, row);
      AppendLine(out, Margin() + BoxBottomRun());
      AppendLine(out, scale);
      break;
    case LayoutKind::kNorm:
      AppendLine(out, ScaleText("  Bps    %", kAsciiNormTopScale));
      AppendLine(out, Margin() + BoxTopRun());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        // Written before each row but the first, so the last row meets the box bottom directly.
        if (i > 0) AppendLine(out, RowSeparator());
        NormRow(out, rows[i]);
      }
      AppendLine(out, Margin() + BoxBottomRun());
      AppendLine(out, ScaleText("", kAsciiNormBottomScale));
      break;
    case LayoutKind::kFound:
    case LayoutKind::kList:
      AppendLine(out, "");
      // Found has its heading beside the box top, List on the scale above it, so just one of these
      // two lines carries it.
      AppendLine(out, kind == LayoutKind::kFound ? scale : ScaleText("  Bps     %", kAsciiScale));
      AppendLine(out, (kind == LayoutKind::kFound ? kBoxHeading : Margin()) + BoxTopRun());
      for (const ChartRow& row : rows) CountedRow(out, row);
      AppendLine(out, Margin() + BoxBottomRun());
      AppendLine(out, scale);
      break;
  }
  // Added without AppendLine, so the text ends with no line end.
  out += FooterTitle() + kFooterCredit;
  return out;
}

std::string AsciiRowChartText(const RowChart& chart) {
  std::string out;
  AppendLine(out, chart.title);
  AppendLine(out, chart.subtitle);
  const std::string scale = ScaleText("", kAsciiScale);
  AppendLine(out, scale);
  // Puts "%" in column 11, as in kBoxHeading: "Node" gives "  Node    %". The resize then pads to
  // the 14 columns before the box corner and would cut a heading too long for them.
  std::string heading = RightAligned(chart.heading, static_cast<int>(kAsciiLabelColumns - 2)) + "    %";
  heading.resize(kColumnsBeforeBorder, ' ');
  AppendLine(out, heading + BoxTopRun());
  for (const ChartRow& row : chart.rows) CountedRow(out, row);
  AppendLine(out, Margin() + BoxBottomRun());
  AppendLine(out, scale);
  if (!chart.note.empty()) AppendLine(out, chart.note);
  out += FooterTitle() + chart.credit;
  return out;
}

}  // namespace connbar
