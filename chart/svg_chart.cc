// The charts for the board's web page: one standalone SVG 1.1 document,
// the rate chart and below it each activity chart the run was asked for,
// in the ANSI chart's colours on its dark background. No script, nothing
// fetched: fonts by generic family, every number as text.

#include <algorithm>

#include "base/cp437.h"
#include "base/host_text.h"
#include "base/number_text.h"
#include "chart/report_input.h"
#include "chart/text_escapes.h"

namespace connbar {
namespace {

// The PC's palette, as the ANSI bulletins' colours show on a caller's screen.
constexpr const char* kBlack = "#000000";
constexpr const char* kGreyColour = "#aaaaaa";
constexpr const char* kYellowColour = "#ffff55";
constexpr const char* kGreenColour = "#55ff55";
constexpr const char* kCyanColour = "#55ffff";
// A bar's bands, a tenth of the scale each, as the ANSI bar paints them.
constexpr const char* kBandColours[] = {"#0000aa", "#5555ff", "#00aaaa", "#55ffff", "#00aa00",
                                        "#55ff55", "#ffff55", "#ff55ff", "#ff5555", "#aa0000"};

constexpr int kWidth = 800;
constexpr int kRowHeight = 20;
constexpr int kBarLeft = 150;
constexpr int kBarWidth = 600;  // 60 cells of 10
constexpr int kColumnHeight = 160;

class SvgDrawing {
 public:
  void Text(int x, int y, const std::string& utf8, const char* colour, const char* anchor = "start",
            int size = 13) {
    body_ += "  <text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" fill=\"" + colour +
             "\" font-size=\"" + std::to_string(size) + "\" text-anchor=\"" + anchor + "\">" + XmlText(utf8) +
             "</text>\n";
  }
  void Rect(int x, int y, int width, int height, const char* fill, const char* stroke = nullptr) {
    body_ += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
             std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" + fill + "\"";
    if (stroke) body_ += std::string(" stroke=\"") + stroke + "\"";
    body_ += "/>\n";
  }
  // The 0 to 100 % scale under a box of rows.
  void PercentScale(int y) {
    for (int ten = 0; ten <= 10; ++ten) {
      Text(kBarLeft + ten * kBarWidth / 10, y, std::to_string(ten * 10), kGreyColour, "middle", 11);
    }
    Text(kBarLeft + kBarWidth + 22, y, "%", kGreyColour, "start", 11);
  }
  const std::string& body() const { return body_; }

 private:
  std::string body_;
};

// A bar of a share, painted band by band.
void ShareBar(SvgDrawing& svg, int y, double share) {
  const int cells = std::clamp(static_cast<int>(ComputeBarLength(share)), 0, kBarCells);
  for (int band = 0; band * 6 < cells; ++band) {
    const int width = std::min(6, cells - band * 6) * 10;
    svg.Rect(kBarLeft + band * 60, y + 3, width, kRowHeight - 6, kBandColours[band]);
  }
}

// Rows of labels, shares, bars and counts, as the bulletins have them.
int DrawRows(SvgDrawing& svg, int y, const std::string& title, const std::string& subtitle,
             const std::vector<ChartRow>& rows, bool labels_are_cp437) {
  svg.Text(10, y, title, kYellowColour);
  y += kRowHeight;
  if (!subtitle.empty()) {
    svg.Text(10, y, subtitle, kCyanColour, "start", 12);
    y += kRowHeight;
  }
  svg.Rect(kBarLeft, y, kBarWidth, static_cast<int>(rows.size()) * kRowHeight, "#555555", kGreyColour);
  for (const ChartRow& row : rows) {
    const std::string label = labels_are_cp437 ? TerminalText(row.text, TextEncoding::kUtf8Glyphs) : row.text;
    svg.Text(80, y + 15, label, kYellowColour, "end");
    svg.Text(140, y + 15, "(" + FixedPoint(row.share, 1, 0) + "%)", kGreyColour, "end");
    ShareBar(svg, y, row.share);
    svg.Text(kBarLeft + kBarWidth + 8, y + 15, std::to_string(row.count), kGreenColour);
    y += kRowHeight;
  }
  svg.PercentScale(y + 14);
  return y + 2 * kRowHeight + 10;
}

// A column a period, on a scale up to the busiest period's calls.
int DrawColumns(SvgDrawing& svg, int y, const ColumnChart& chart) {
  svg.Text(10, y, chart.title, kYellowColour);
  svg.Text(10, y + kRowHeight, chart.subtitle, kCyanColour, "start", 12);
  y += 2 * kRowHeight + 10;
  const std::int64_t top =
      std::max<std::int64_t>(1, *std::max_element(chart.values.begin(), chart.values.end()));
  const int count = static_cast<int>(chart.values.size());
  const int pitch = kBarWidth / std::max(count, 1);
  svg.Text(kBarLeft - 8, y + 10, std::to_string(top), kGreyColour, "end", 11);
  svg.Text(kBarLeft - 8, y + kColumnHeight, "0", kGreyColour, "end", 11);
  svg.Rect(kBarLeft, y, kBarWidth, kColumnHeight, "#111111", kGreyColour);
  for (int i = 0; i < count; ++i) {
    const std::int64_t value = chart.values[static_cast<std::size_t>(i)];
    const int height = static_cast<int>(value * (kColumnHeight - 14) / top);
    const int x = kBarLeft + i * pitch;
    const int band = std::min(9, static_cast<int>(value * 10 / (top + 1)));
    if (height > 0) svg.Rect(x + 2, y + kColumnHeight - height, pitch - 4, height, kBandColours[band]);
    svg.Text(x + pitch / 2, y + kColumnHeight - height - 3, std::to_string(value), kGreenColour, "middle", 9);
    svg.Text(x + pitch / 2, y + kColumnHeight + 14, chart.labels[static_cast<std::size_t>(i)], kYellowColour,
             "middle", 10);
  }
  return y + kColumnHeight + 2 * kRowHeight + 10;
}

}  // namespace

std::string SvgChartText(const ReportInput& input) {
  SvgDrawing svg;
  int y = 24;
  const std::vector<ChartRow> rows = LayoutRows(input.chart);
  y = DrawRows(svg, y, HeaderText(input.chart, 200), "", rows, true);
  const ActivityData& activity = input.activity;
  if (input.asked.by_hour) y = DrawColumns(svg, y, HourChart(activity));
  if (input.asked.by_weekday) {
    const RowChart week = WeekChart(activity);
    y = DrawRows(svg, y, week.title, week.subtitle, week.rows, false);
  }
  if (input.asked.by_day) {
    y = DrawColumns(svg, y, DaysChart(activity));
  }
  if (input.asked.by_node) {
    const RowChart nodes = NodeChart(activity);
    y = DrawRows(svg, y, nodes.title, nodes.subtitle, nodes.rows, false);
  }
  svg.Text(10, y, chart_geometry::FooterTitle() + chart_geometry::kFooterCredit, kCyanColour, "start", 12);
  const int height = y + 16;
  const std::string title = "connbar: the calls of the board at " + ValidUtf8(input.board);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
         std::to_string(kWidth) + " " + std::to_string(height) + "\" width=\"" + std::to_string(kWidth) +
         "\" height=\"" + std::to_string(height) + "\" font-family=\"monospace\">\n  <title>" +
         XmlText(title) + "</title>\n  <rect width=\"100%\" height=\"100%\" fill=\"" + kBlack + "\"/>\n" +
         svg.body() + "</svg>\n";
}

}  // namespace connbar
