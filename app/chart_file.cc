#include "app/chart_file.h"

#include <algorithm>

#include "base/run_error.h"

namespace connbar {
namespace {

constexpr std::size_t kBlockBytes = 4096;

}  // namespace

void WriteChartBytes(ChartFile& file, std::string_view bytes, const std::string& where) {
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), kBlockBytes);
    if (!file.Write(bytes.substr(0, size))) throw RunError(kDiskWriteError, where);
    bytes.remove_prefix(size);
  }
  if (!file.Commit()) throw RunError(kDiskWriteError, where);
}

}  // namespace connbar
