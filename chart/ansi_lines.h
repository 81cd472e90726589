#ifndef CONNBAR_CHART_ANSI_LINES_H_
#define CONNBAR_CHART_ANSI_LINES_H_

// The lines every ANSI bulletin shares, in its colours: the header that
// clears the screen, the line under it saying what is counted, a note under
// the chart, and the footer the cursor ends on.

#include <string>
#include <string_view>

#include "chart/ansi_sequences.h"
#include "chart/chart_geometry.h"

namespace connbar::ansi {

inline std::string HeaderLine(std::string_view text) {
  return std::string(kBlackBackground) + kEraseScreen + kPlainBoldYellow + " " + std::string(text);
}

inline std::string SubtitleLine(std::string_view text) {
  return std::string(kPlainCyan) + " " + std::string(text);
}

// Bold again after it, as the scale line before the footer leaves it.
inline std::string NoteLine(std::string_view text) {
  return std::string(kPlainCyan) + std::string(text) + kBold;
}

// The footer, with no line end, the cursor at its start.
inline std::string Footer(std::string_view credit = chart_geometry::kFooterCredit) {
  return kCyan + chart_geometry::FooterTitle() + kPlainCyan + std::string(credit) + kReset + kToLineStart;
}

}  // namespace connbar::ansi

#endif  // CONNBAR_CHART_ANSI_LINES_H_
