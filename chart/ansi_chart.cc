#include "chart/ansi_chart.h"

#include "chart/activity_chart.h"

#include "base/number_text.h"
#include "chart/ansi_bar.h"
#include "chart/ansi_lines.h"
#include "chart/ansi_sequences.h"
#include "chart/chart_geometry.h"

namespace connbar {
namespace {

using namespace ansi;

using namespace chart_geometry;

// A scale over the box with its heading, "Bps" in the colour before it and
// the rest grey.
std::string HeadedScale(ScalePlace place, std::string_view heading = "  Bps") {
  std::string scale = ScaleText(std::string(heading) + "    %", place);
  return scale.insert(heading.size(), kGrey);
}

// The box past the labels' margin.
std::string PastMargin() { return CursorRight(kColumnsBeforeBorder); }

// After the header's leading blank.
constexpr std::size_t kHeaderTextColumns = kWidestLine - 1;

std::string ChartHeaderLine(const ChartData& data) {
  return HeaderLine(HeaderText(data, kHeaderTextColumns));
}

// The rate in 6 columns, "(" in the 7th: the label of All and List rows.
std::string WideLabel(std::string_view text, const char* colour = kYellow) {
  return colour + RightAligned(text.substr(0, kAnsiWideRateColumns), static_cast<int>(kAnsiWideRateColumns)) +
         kGrey + "(";
}

// The rate in 5 and a blank, 115200 in all 6: the label of Found and Norm rows.
std::string NarrowLabel(std::string_view text, const char* colour = kYellow) {
  const std::string rate = text.size() > kAnsiNarrowRateColumns
                               ? std::string(text.substr(0, kAnsiWideRateColumns))
                               : RightAligned(text, static_cast<int>(kAnsiNarrowRateColumns)) + " ";
  return colour + rate + kGrey + "(";
}

// Label, share, the painted bar on the grey box and its filler, up to and
// with the right border. A share of 100.0 takes the blank before the left
// border, a count wider than its field cells of the bar area: the left
// border stays in column 15, and the row keeps its width.
void PaintedBar(std::string& out, const std::string& label, double share, std::size_t count_width,
                std::size_t count_field) {
  const std::string share_text = FixedPoint(share, 1, kShareField);
  out += label;
  out += share_text;
  out += share_text.size() > kShareField ? "%)" : "%) ";
  out += kGreyBackground;
  out += glyph::kVertical;
  const BarFit fit = FitBar(ComputeBarLength(share), count_width, count_field);
  const int painted = PaintAnsiBar(out, static_cast<BarLength>(fit.cells));  // an empty bar gets one cell
  out += kPlainGreyOnGrey;
  out.append(static_cast<std::size_t>(fit.cells + fit.filler - painted), ' ');
  out += kBold;
  out += glyph::kVertical;
  out += kBlackBackground;
}

// A row of exactly 80 columns with no line end: the terminal wraps.
void BarRow(std::string& out, const std::string& label, const ChartRow& row) {
  const std::string count = RightAligned(row.count, kCountField);
  PaintedBar(out, label, row.share, count.size(), kCountField);
  out += kBoldGreen;
  out += count;
}

// The count and " calls" in the 14 columns before the box's border, as many
// of their blanks as fit; a longer count moves the border.
std::pair<std::string, std::size_t> CallsText(std::int64_t count) {
  std::string text = RightAligned(count, kNormCountField) + std::string(kNormCallsWord);
  // A count wider than its field keeps one blank before its word.
  if (text.size() > kNormCountField + kNormCallsWord.size()) text = std::to_string(count) + " calls";
  const std::size_t blanks = text.size() < kColumnsBeforeBorder ? kColumnsBeforeBorder - text.size() : 0;
  return {text, blanks};
}

// The count under its bar, beside an empty grey row of the box.
void NormCountLine(std::string& out, std::int64_t count) {
  const auto [text, blanks] = CallsText(count);
  out += kBoldGreen + text + (blanks >= 2 ? " " : "") + kBoldWhite + (blanks >= 1 ? " " : "");
  out += kGreyBackground;
  out += glyph::kVertical;
  const std::size_t overflow = text.size() > kColumnsBeforeBorder ? text.size() - kColumnsBeforeBorder : 0;
  out.append(static_cast<std::size_t>(kBarCells) - overflow, ' ');
  out += kBold;
  out += glyph::kVertical;
  AppendLine(out, kBlackBackground);
}

// The last count, on the bottom edge of the box.
void NormClosingCountLine(std::string& out, std::int64_t count) {
  const auto [text, blanks] = CallsText(count);
  AppendLine(out, kBoldGreen + text + std::string(blanks, ' ') + kBoldWhiteOnGrey + BoxBottomRun() +
                      kBlackBackground);
}

void NormRows(std::string& out, const std::vector<ChartRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Bold is still on from the line above the first rate, so its plain
    // yellow shows as bright as the others.
    PaintedBar(out, NarrowLabel(rows[i].text, i == 0 ? kYellow : kBoldYellow), rows[i].share, 0, 0);
    out += kChartLineEnd;
    if (i + 1 < rows.size()) {
      NormCountLine(out, rows[i].count);
    } else {
      NormClosingCountLine(out, rows[i].count);
    }
  }
}

std::string CallBoxTop() {
  return PastMargin() + kGreyBackground + BoxTopRun() + kBlackBackground + kBoldGreen + "Call";
}

std::string ClosingBoxLine() {
  return std::string(kColumnsBeforeBorder, ' ') + kBoldWhiteOnGrey + BoxBottomRun() + kBlackBackground;
}

}  // namespace

std::string AnsiChartText(const ChartData& data) {
  const LayoutKind kind = data.layout.kind;
  const std::vector<ChartRow> rows = LayoutRows(data);
  std::string out;
  AppendLine(out, ChartHeaderLine(data));
  switch (kind) {
    case LayoutKind::kAll:
      out += std::string("   Bps") + kGrey + "   %    " + kGreyBackground + BoxTopRun() + kBlackBackground +
             kBoldGreen + "Call";
      for (const ChartRow& row : rows) BarRow(out, WideLabel(row.text), row);
      AppendLine(out, ClosingBoxLine());
      AppendLine(out, ScaleText("", kAnsiScale));
      break;
    case LayoutKind::kNorm:
      AppendLine(out, HeadedScale(kAnsiNormScale));
      AppendLine(out, PastMargin() + std::string(kGreyBackground) + BoxTopRun() + kBlackBackground);
      NormRows(out, rows);
      AppendLine(out, ScaleText("", kAnsiNormScale));
      break;
    case LayoutKind::kFound:
    case LayoutKind::kList:
      AppendLine(out, "");
      AppendLine(out, HeadedScale(kAnsiScale));
      out += CallBoxTop();
      for (const ChartRow& row : rows) {
        BarRow(out, kind == LayoutKind::kFound ? NarrowLabel(row.text) : WideLabel(row.text), row);
      }
      AppendLine(out, ClosingBoxLine());
      AppendLine(out, ScaleText("", kAnsiScale));
      break;
  }
  out += Footer();
  return out;
}

std::string AnsiRowChartText(const RowChart& chart) {
  std::string out;
  AppendLine(out, HeaderLine(chart.title));
  AppendLine(out, SubtitleLine(chart.subtitle));
  AppendLine(out, std::string(kBoldYellow) + HeadedScale(kAnsiScale, RightAligned(chart.heading, 5)));
  out += CallBoxTop();
  for (const ChartRow& row : chart.rows) BarRow(out, NarrowLabel(row.text), row);
  AppendLine(out, ClosingBoxLine());
  AppendLine(out, ScaleText("", kAnsiScale));
  if (!chart.note.empty()) AppendLine(out, NoteLine(chart.note));
  out += Footer(chart.credit);
  return out;
}

}  // namespace connbar
