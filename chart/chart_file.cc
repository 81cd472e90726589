/*
 * Hands the bytes to the sink in blocks of at most 4096 and then closes it: 10000 bytes go out as
 * 4096, 4096 and 1808.
 */
#include "chart/chart_file.h"

#include <algorithm>

#include "platform/run_error.h"

namespace connbar {
namespace {

constexpr std::size_t kBlockBytes = 4096;

}  // namespace

void WriteChartBytes(ByteSink& file, std::string_view bytes, const std::string& where) {
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), kBlockBytes);
    if (!file.write(bytes.data(), size)) throw RunError{kDiskWriteError, where};
    bytes.remove_prefix(size);
  }
  // An empty chart skips the loop, but its close is still checked.
  if (!file.close()) throw RunError{kDiskWriteError, where};
}

}  // namespace connbar
