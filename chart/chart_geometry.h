#ifndef CONNBAR_CHART_CHART_GEOMETRY_H_
#define CONNBAR_CHART_CHART_GEOMETRY_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/version.h"

// The geometry both chart files share, each number once with its reason.
namespace connbar::chart_geometry {

// The code-page-437 glyphs of both files' boxes and bars.
namespace glyph {
inline constexpr char kHorizontal = '\xC4';
inline constexpr char kVertical = '\xB3';
inline constexpr char kTopLeft = '\xDA';
inline constexpr char kTopRight = '\xBF';
inline constexpr char kBottomLeft = '\xC0';
inline constexpr char kBottomRight = '\xD9';
inline constexpr char kTopTee = '\xC2';
inline constexpr char kBottomTee = '\xC1';
inline constexpr char kFullBlock = '\xDB';
}  // namespace glyph

// Percent per cell of a bar. Not 100 / 60: a full bar needs a share above 99.6.
inline constexpr double kBarStep = 1.66;

// The bar area: 60 cells, so that 100 % fills a full 80-column row with the
// label, share and count around it.
inline constexpr int kBarCells = 60;

// A tick of the box edge and a band of the painted bar every 6 cells: 10 %.
inline constexpr int kCellsPerTick = 6;
inline constexpr int kTicks = kBarCells / kCellsPerTick - 1;  // the tees between the corners

// The columns before the box's left border (it stands in column 15): the
// label and the share with its "%) ".
inline constexpr std::size_t kColumnsBeforeBorder = 14;

// The box's borders, counted from column 1: the right one after the bar's
// cells.
inline constexpr std::size_t kLeftBorderColumn = kColumnsBeforeBorder + 1;
inline constexpr std::size_t kRightBorderColumn = kLeftBorderColumn + kBarCells + 1;

// A caller's terminal may wrap at its 80th column, and one that wraps at
// once shows a line of 80 and its line end as two rows: no line of text is
// longer than 79. (A row of bars is exactly 80 and has no line end.)
inline constexpr std::size_t kWidestLine = 79;

// The label before the share, its "(" included: the rate right-aligned and
// " (", or a longer List word cut to fit.
inline constexpr std::size_t kAsciiLabelColumns = 8;      // CONNBAR.ASC rows with counts
inline constexpr std::size_t kAsciiNormLabelColumns = 7;  // CONNBAR.ASC Norm rows, a blank before the border
// CONNBAR.ANS: the rate right-aligned in 6 columns and "(" for All and List
// rows; in 5 and a blank for Found and Norm rows, 115200 taking all 6.
inline constexpr std::size_t kAnsiWideRateColumns = 6;
inline constexpr std::size_t kAnsiNarrowRateColumns = 5;

// The header's call total, right-aligned in 5 columns: "  187 Calls".
inline constexpr int kHeaderTotalField = 5;

// Where a scale of 0 to 100 % stands: its 0 in zero_column, the last digit
// of each ten one tick further, that of 100 in hundred_column. Each scale
// keeps the place callers have always seen it in: the 0 under the left
// border or one or two columns right of it, 100 under the right border or
// one column past it.
struct ScalePlace {
  std::size_t zero_column;
  std::size_t hundred_column;
};
inline constexpr ScalePlace kAsciiScale{kLeftBorderColumn, kRightBorderColumn + 1};
inline constexpr ScalePlace kAsciiNormTopScale{kLeftBorderColumn + 2, kRightBorderColumn + 1};
inline constexpr ScalePlace kAsciiNormBottomScale{kLeftBorderColumn + 1, kRightBorderColumn};
inline constexpr ScalePlace kAnsiScale{kLeftBorderColumn + 1, kRightBorderColumn + 1};
inline constexpr ScalePlace kAnsiNormScale{kLeftBorderColumn, kRightBorderColumn};

// A scale's text: its heading (from column 1), blanks, the numbers in their
// places, then " %".
inline std::string ScaleText(std::string_view heading, ScalePlace place) {
  std::string text(heading);
  const auto put = [&](const std::string& number, std::size_t last_column) {
    const std::size_t first = last_column + 1 - number.size();
    text.append(first - 1 - text.size(), ' ');
    text += number;
  };
  put("0", place.zero_column);
  for (int ten = 1; ten <= kTicks + 1; ++ten) {
    put(std::to_string(10 * ten),
        place.hundred_column - static_cast<std::size_t>((kTicks + 1 - ten) * kCellsPerTick));
  }
  return text + " %";
}

// A share has one decimal, "99.9" in 4 columns; 100.0 takes a blank of its row.
inline constexpr std::size_t kShareField = 4;

// Counts right of the box in 4 columns; the Norm layout of CONNBAR.ANS has
// its counts on a line of their own, with room for 5, and its word after.
inline constexpr std::size_t kCountField = 4;
inline constexpr std::size_t kNormCountField = 5;
inline constexpr std::string_view kNormCallsWord = "  calls";

// The footer's text after its version, the same in both files.
inline constexpr char kFooterCredit[] = " - connect rates of this board's callers";

// "CONNBAR Version 1.00": how both footers begin.
inline std::string FooterTitle() { return "CONNBAR Version " + std::string(kVersion); }

}  // namespace connbar::chart_geometry

#endif  // CONNBAR_CHART_CHART_GEOMETRY_H_
