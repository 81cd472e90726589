#include "chart/ansi_bar.h"

#include <algorithm>

#include "chart/ansi_sequences.h"
#include "chart/chart_layout.h"

namespace connbar {

const std::array<std::string, 10> kBandCells = {
    std::string(ansi::kPlainBlue) + "\xDB",  std::string(ansi::kBold) + "\xDB",
    std::string(ansi::kPlainCyan) + "\xDB",  std::string(ansi::kBold) + "\xDB",
    std::string(ansi::kPlainGreen) + "\xDB", std::string(ansi::kBold) + "\xDB",
    std::string(ansi::kBoldYellow) + "\xDB", std::string(ansi::kBoldMagenta) + "\xDB",
    std::string(ansi::kBoldRed) + "\xDB",    std::string(ansi::kPlainRed) + "\xDB",
};

void PaintAnsiBar(std::string& file, BarLength& bar_length) {
  if (bar_length == 0) bar_length = 1;
  const int cells = std::min<int>(bar_length, kBarCells);
  for (int cell = 0; cell < cells; ++cell) file += kBandCells[cell / chart_geometry::kCellsPerTick];
}

}  // namespace connbar
