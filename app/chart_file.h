#ifndef CONNBAR_APP_CHART_FILE_H_
#define CONNBAR_APP_CHART_FILE_H_

#include <string>
#include <string_view>

#include "base/file_system.h"

namespace connbar {

// Writes a chart's bytes to its new file in blocks, each write checked, and
// puts it in the bulletin's place. A failed write or commit raises
// RunError(kDiskWriteError, where); the bulletin then stays as it was.
void WriteChartBytes(ChartFile& file, std::string_view bytes, const std::string& where);

}  // namespace connbar

#endif  // CONNBAR_APP_CHART_FILE_H_
