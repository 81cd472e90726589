#ifndef CONNBAR_CHART_ANSI_BAR_H_
#define CONNBAR_CHART_ANSI_BAR_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "chart/chart_layout.h"

namespace connbar {

// The bytes of each cell of the ten bands of six cells, blue through cyan,
// green, yellow and magenta to red. "\x1B[1m" only turns bold on, so bands
// 2, 4 and 6 show the bright form of the colour the band before them set.
extern const std::array<std::string, 10> kBandCells;

// Appends the filled cells of one bar of CONNBAR.ANS: a full block per cell,
// each behind the colour sequence of its band, at most 60 cells. A
// bar_length of 0 is raised to 1 in place, so every row shows at least one
// cell; a negative one writes nothing.
void PaintAnsiBar(std::string& file, BarLength& bar_length);

}  // namespace connbar

#endif  // CONNBAR_CHART_ANSI_BAR_H_
