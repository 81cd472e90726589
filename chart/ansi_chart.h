#ifndef CONNBAR_CHART_ANSI_CHART_H_
#define CONNBAR_CHART_ANSI_CHART_H_

#include <string>

#include "chart/chart_layout.h"

namespace connbar {

// The bytes of CONNBAR.ANS in a layout: code-page-437 text with ANSI colour
// sequences for an 80-column terminal, the footer last with no line end.
std::string AnsiChartText(const ChartData& data);

}  // namespace connbar

#endif  // CONNBAR_CHART_ANSI_CHART_H_
