/*
 * Turns a bar's length into coloured cells for the ANSI chart, looking up each cell's colour by
 * its position in the bar.
 */
#include "chart/ansi_bar.h"

#include <algorithm>

#include "chart/ansi_sequences.h"
#include "chart/chart_layout.h"

namespace connbar {

const std::array<std::string_view, 10> kBandColours = {
    ansi::kPlainBlue, ansi::kBold,       ansi::kPlainCyan,   ansi::kBold,    ansi::kPlainGreen,
    ansi::kBold,      ansi::kBoldYellow, ansi::kBoldMagenta, ansi::kBoldRed, ansi::kPlainRed,
};

std::string BandCell(std::size_t band) {
  return std::string(kBandColours[band]) + chart_geometry::glyph::kFullBlock;
}

int PaintAnsiBar(std::string& file, BarLength bar_length) {
  // The upper bound also keeps the band index inside the table: the last cell, 59, gives 59 / 6 =
  // 9.
  const int cells = std::clamp<int>(bar_length == 0 ? 1 : bar_length, 0, kBarCells);
  for (int cell = 0; cell < cells; ++cell) {
    file += kBandColours[static_cast<std::size_t>(cell / chart_geometry::kCellsPerTick)];
    file += chart_geometry::glyph::kFullBlock;
  }
  return cells;
}

}  // namespace connbar
