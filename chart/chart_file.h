#ifndef CONNBAR_CHART_CHART_FILE_H_
#define CONNBAR_CHART_CHART_FILE_H_

#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace connbar {

// Writes a chart's bytes to its new file in blocks, each write checked, and
// closes it. A failed write or close raises RunError(kDiskWriteError, where);
// the file keeps whatever had reached it.
void WriteChartBytes(ByteSink& file, std::string_view bytes, const std::string& where);

}  // namespace connbar

#endif  // CONNBAR_CHART_CHART_FILE_H_
