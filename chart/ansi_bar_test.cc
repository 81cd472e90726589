/*
 * Checks the painter byte for byte against colour sequences spelled out here, not taken from
 * kBandColours, so a changed table entry fails the tests. One test compares whole bars around band
 * edges and length limits, the other only sizes in bytes.
 */
#include "chart/ansi_bar.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

// The cells as a caller's terminal shows them.
const std::string kBlue = "\x1B[0;34m\xDB";
const std::string kBold = "\x1B[1m\xDB";  // the colour before, bright
const std::string kCyan = "\x1B[0;36m\xDB";
const std::string kGreen = "\x1B[0;32m\xDB";
const std::string kYellow = "\x1B[1;33m\xDB";
const std::string kMagenta = "\x1B[1;35m\xDB";
const std::string kBrightRed = "\x1B[1;31m\xDB";
const std::string kRed = "\x1B[0;31m\xDB";

// Runs while kFirstNineBands is initialised, so the colour strings passed to it must stay defined
// above that constant.
std::string Cells(const std::string& cell, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += cell;
  return out;
}

// Bands 1 to 9, complete.
const std::string kFirstNineBands = Cells(kBlue, 6) + Cells(kBold, 6) + Cells(kCyan, 6) + Cells(kBold, 6) +
                                    Cells(kGreen, 6) + Cells(kBold, 6) + Cells(kYellow, 6) +
                                    Cells(kMagenta, 6) + Cells(kBrightRed, 6);

struct BarCase {
  std::int16_t bar_length;
  std::string bytes;
  int painted;  // the cells the painter says it painted
};

TEST(PaintAnsiBarTest, ColourBands) {
  const BarCase cases[] = {
      {0, kBlue, 1},
      {1, kBlue, 1},
      {6, Cells(kBlue, 6), 6},
      {7, Cells(kBlue, 6) + kBold, 7},
      {9, Cells(kBlue, 6) + Cells(kBold, 3), 9},
      {12, Cells(kBlue, 6) + Cells(kBold, 6), 12},
      {13, Cells(kBlue, 6) + Cells(kBold, 6) + kCyan, 13},
      {54, kFirstNineBands, 54},
      {55, kFirstNineBands + kRed, 55},
      {60, kFirstNineBands + Cells(kRed, 6), 60},
      {61, kFirstNineBands + Cells(kRed, 6), 60},
      {1000, kFirstNineBands + Cells(kRed, 6), 60},
      {-1, "", 0},
      {-32768, "", 0},
  };
  for (const BarCase& c : cases) {
    // Text already in the string shows that the painter appends, and that a negative length leaves
    // it unchanged.
    std::string file = "before";
    EXPECT_EQ(PaintAnsiBar(file, c.bar_length), c.painted) << "bar length " << c.bar_length;
    EXPECT_EQ(file, "before" + c.bytes) << "bar length " << c.bar_length;
  }
}

TEST(PaintAnsiBarTest, ByteCounts) {
  // A cell takes 8 bytes with a seven-byte colour and 5 with the four-byte bold: 6 * 8 = 48, then
  // 48 + 5 = 53. A full bar has seven bands of the first kind and three of the second: 336 + 90 =
  // 426.
  const std::pair<std::int16_t, std::size_t> cases[] = {{6, 48}, {7, 53}, {60, 426}, {61, 426}};
  for (const auto& [length, bytes] : cases) {
    std::string file;
    PaintAnsiBar(file, length);
    EXPECT_EQ(file.size(), bytes) << "bar length " << length;
  }
}

}  // namespace
}  // namespace connbar
