#ifndef CONNBAR_CHART_ASCII_CHART_H_
#define CONNBAR_CHART_ASCII_CHART_H_

#include <string>

#include "chart/chart_layout.h"

namespace connbar {

// The bytes of CONNBAR.ASC in a layout: code-page-437 text, CR LF line
// ends, the footer last with no line end.
std::string AsciiChartText(const ChartData& data);

}  // namespace connbar

#endif  // CONNBAR_CHART_ASCII_CHART_H_
