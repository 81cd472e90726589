#ifndef CONNBAR_CHART_CHART_DISPATCH_H_
#define CONNBAR_CHART_CHART_DISPATCH_H_

#include <string>

#include "chart/chart_layout.h"
#include "platform/board_path.h"
#include "platform/console.h"

namespace connbar {

// Where the charts go: ChartDir is a plain prefix of the file names.
struct ChartTarget {
  const std::string& chart_dir;
  const PathContext& paths;
};

// Write CONNBAR.ASC and CONNBAR.ANS in the layout the parameters choose,
// each with its console line; with no layout they write and touch nothing.
// A file that cannot be created is skipped and its line shows only "   done".
void DispatchAsciiChart(Console& console, const ChartTarget& target, const ChartData& data);
void DispatchAnsiChart(Console& console, const ChartTarget& target, const ChartData& data);

}  // namespace connbar

#endif  // CONNBAR_CHART_CHART_DISPATCH_H_
