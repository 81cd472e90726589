#ifndef CONNBAR_APP_CHART_FILE_H_
#define CONNBAR_APP_CHART_FILE_H_

#include <string>
#include <string_view>

#include "base/file_system.h"

namespace connbar {

// A chart as its error line and note name it: the stage and the board's
// name of the bulletin ("WriteAnsiChart C:\PB\TXTFILES\CONNBAR.ANS"), and
// the bulletin's host path.
struct ChartFileName {
  std::string where;
  std::string host_path;
};

// Writes a chart's bytes to its new file in blocks, each write checked, and
// puts it in the bulletin's place. A failed write or commit is a failure
// that stops the run (kDiskWriteError), its reason the host path and the
// system's words; the bulletin then stays as it was.
[[nodiscard]] Status WriteChartBytes(ChartFile& file, std::string_view bytes, const ChartFileName& name);

}  // namespace connbar

#endif  // CONNBAR_APP_CHART_FILE_H_
