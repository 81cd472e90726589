#ifndef CONNBAR_CHART_ANSI_BAR_H_
#define CONNBAR_CHART_ANSI_BAR_H_

#include <cstdint>
#include <string>

namespace connbar {

// Appends the filled cells of one bar of CONNBAR.ANS: a full block per cell,
// each behind the colour sequence of its band of six (blue through cyan,
// green, yellow and magenta to red), at most 60 cells. A bar_length of 0 is
// raised to 1 in place, so every row shows at least one cell; a negative one
// writes nothing.
void PaintAnsiBar(std::string& file, std::int16_t& bar_length);

}  // namespace connbar

#endif  // CONNBAR_CHART_ANSI_BAR_H_
