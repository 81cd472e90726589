#ifndef CONNBAR_CHART_ANSI_BAR_H_
#define CONNBAR_CHART_ANSI_BAR_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "chart/chart_layout.h"

namespace connbar {

// The colour sequence before each cell of the ten bands of six cells, blue
// through cyan, green, yellow and magenta to red. "\x1B[1m" only turns bold
// on, so bands 2, 4 and 6 show the bright form of the colour the band before
// them set.
extern const std::array<std::string_view, 10> kBandColours;

// The bytes of one cell of a band: its colour and a full block.
std::string BandCell(std::size_t band);

// Appends the filled cells of one bar of CONNBAR.ANS: a full block per cell,
// each behind the colour sequence of its band, at most 60 cells. A
// bar_length of 0 is painted as 1, so every row shows at least one cell; a
// negative one writes nothing. Returns the cells painted.
int PaintAnsiBar(std::string& file, BarLength bar_length);

}  // namespace connbar

#endif  // CONNBAR_CHART_ANSI_BAR_H_
