#include <atomic>
#include <chrono>
#include <system_error>

#include "platform/host_file_system.h"
#include "platform/process.h"

namespace connbar {
namespace {

constexpr char kPrefix[] = ".connbar-";
constexpr char kExtension[] = ".tmp";
constexpr auto kStaleAge = std::chrono::hours(1);

}  // namespace

std::string TemporaryChartName() {
  static std::atomic<int> made{0};
  return kPrefix + std::to_string(ProcessId()) + "-" + std::to_string(++made) + kExtension;
}

void RemoveStaleTemporaryCharts(const std::filesystem::path& directory) {
  std::error_code error;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (std::filesystem::directory_iterator it(directory.empty() ? "." : directory, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) continue;
    std::error_code ignored;
    const auto written = std::filesystem::last_write_time(it->path(), ignored);
    if (!ignored && now - written >= kStaleAge) std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace connbar
