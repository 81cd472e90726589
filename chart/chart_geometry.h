#ifndef CONNBAR_CHART_CHART_GEOMETRY_H_
#define CONNBAR_CHART_CHART_GEOMETRY_H_

#include <cstddef>
#include <string>

#include "base/version.h"

// The geometry both chart files share, each number once with its reason.
namespace connbar::chart_geometry {

// The bar area: 60 cells, so that 100 % fills a full 80-column row with the
// label, share and count around it.
inline constexpr int kBarCells = 60;

// A tick of the box edge and a band of the painted bar every 6 cells: 10 %.
inline constexpr int kCellsPerTick = 6;
inline constexpr int kTicks = kBarCells / kCellsPerTick - 1;  // the tees between the corners

// The columns before the box's left border (it stands in column 15): the
// label and the share with its "%) ".
inline constexpr std::size_t kColumnsBeforeBorder = 14;

// A share has one decimal, "99.9" in 4 columns; 100.0 takes a blank of its row.
inline constexpr std::size_t kShareField = 4;

// Counts right of the box in 4 columns; the Norm layout of CONNBAR.ANS has
// its counts on a line of their own, with room for 5.
inline constexpr std::size_t kCountField = 4;
inline constexpr std::size_t kNormCountField = 5;

// The footer's text after its version, the same in both files.
inline constexpr char kFooterCredit[] = " - connect rates of this board's callers";

// "CONNBAR Version 1.00": how both footers begin.
inline std::string FooterTitle() { return "CONNBAR Version " + std::string(kVersion); }

}  // namespace connbar::chart_geometry

#endif  // CONNBAR_CHART_CHART_GEOMETRY_H_
