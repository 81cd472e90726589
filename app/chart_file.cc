#include "app/chart_file.h"

#include <algorithm>

#include "base/exit_codes.h"

namespace connbar {
namespace {

constexpr std::size_t kBlockBytes = 4096;

Status Stopping(const Status& failure, const ChartFileName& name) {
  return failure.WithReason(name.host_path + ": " + failure.reason() + "; the old bulletin is kept")
      .StoppingRun(kDiskWriteError, name.where);
}

}  // namespace

Status WriteChartBytes(ChartFile& file, std::string_view bytes, const ChartFileName& name) {
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), kBlockBytes);
    if (const Status written = file.Write(bytes.substr(0, size)); !written.ok()) return Stopping(written, name);
    bytes.remove_prefix(size);
  }
  if (const Status committed = file.Commit(); !committed.ok()) return Stopping(committed, name);
  return Status::Ok();
}

}  // namespace connbar
