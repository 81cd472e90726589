#include "chart/ansi_bar.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace connbar {
namespace {

constexpr int kBarCells = 60;
constexpr int kCellsPerBand = 6;

// The bytes of each cell of a band. "\x1B[1m" only turns bold on, so bands
// 2, 4 and 6 show the bright form of the colour the band before them set.
constexpr std::array<std::string_view, 10> kBandCells = {
    "\x1B[0;34m\xDB", "\x1B[1m\xDB",      "\x1B[0;36m\xDB", "\x1B[1m\xDB",
    "\x1B[0;32m\xDB", "\x1B[1m\xDB",      "\x1B[1;33m\xDB", "\x1B[1;35m\xDB",
    "\x1B[1;31m\xDB", "\x1B[0;31m\xDB",
};

}  // namespace

void PaintAnsiBar(std::string& file, std::int16_t& bar_length) {
  if (bar_length == 0) bar_length = 1;
  const int cells = std::min<int>(bar_length, kBarCells);
  for (int cell = 0; cell < cells; ++cell) file += kBandCells[cell / kCellsPerBand];
}

}  // namespace connbar
