#ifndef CONNBAR_APP_CHART_OUTPUT_H_
#define CONNBAR_APP_CHART_OUTPUT_H_

#include <optional>
#include <string>

#include "app/temporary_chart.h"
#include "base/console.h"
#include "base/file_system.h"
#include "base/host_text.h"
#include "bbs/board_path.h"
#include "chart/chart_layout.h"

namespace connbar {

// Where the charts go: chart_dir is a plain prefix of the file names.
struct ChartTarget {
  const std::string& chart_dir;
  const BoardPaths& paths;
  FileSystem& files;
  StaleTemporarySweep& sweep;  // of the run: each folder once
  HostEncoding host_text;      // the notes' encoding, into which the board's names go
  // The log could not be read: no bulletin is replaced, and each chart's
  // line shows only "   done", as for a chart that cannot be created.
  bool keep_bulletins = false;
};

// Write CONNBAR.ASC and CONNBAR.ANS in the layout the command line chose,
// each with its console line; with no layout they write and touch nothing.
// A chart that cannot be placed or created is skipped, its line shows only
// "   done", and the failure gives the sysop's note on why (the board's
// path and the host path tried). A failed write is a failure that stops
// the run.
Status DispatchAsciiChart(Console& console, const ChartTarget& target,
                          const std::optional<ChartLayout>& layout, const ChartData& data);
Status DispatchAnsiChart(Console& console, const ChartTarget& target,
                         const std::optional<ChartLayout>& layout, const ChartData& data);

}  // namespace connbar

#endif  // CONNBAR_APP_CHART_OUTPUT_H_
