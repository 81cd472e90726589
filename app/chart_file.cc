#include "app/chart_file.h"

#include <algorithm>

#include "base/run_error.h"

namespace connbar {
namespace {

constexpr std::size_t kBlockBytes = 4096;

void Check(const Status& status, const ChartFileName& name) {
  if (status.ok()) return;
  throw RunError(kDiskWriteError, name.where,
                 name.host_path + ": " + status.reason() + "; the old bulletin is kept");
}

}  // namespace

void WriteChartBytes(ChartFile& file, std::string_view bytes, const ChartFileName& name) {
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), kBlockBytes);
    Check(file.Write(bytes.substr(0, size)), name);
    bytes.remove_prefix(size);
  }
  Check(file.Commit(), name);
}

}  // namespace connbar
