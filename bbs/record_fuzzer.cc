// libFuzzer target: any bytes as CONFIG.PRO (FUZZ_CONFIG) or BINLOG.PB, read
// in pieces of any size. A broken file may stop the run with error 100;
// nothing else may happen, and every record read counts exactly once.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bbs/config_reader.h"
#include "bbs/connect_log.h"
#include "bbs/record_file.h"
#include "platform/run_error.h"

namespace {

connbar::ByteSource SourceOver(const std::uint8_t* data, std::size_t size, std::size_t piece) {
  auto position = std::make_shared<std::size_t>(0);
  connbar::ByteSource source;
  source.read = [=](char* buffer, std::size_t wanted) -> std::ptrdiff_t {
    const std::size_t n = std::min({wanted, piece, size - *position});
    std::memcpy(buffer, data + *position, n);
    *position += n;
    return static_cast<std::ptrdiff_t>(n);
  };
  source.close = [] { return true; };
  return source;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the size of the pieces the file arrives in.
  const std::size_t piece = 1 + data[0] * 37u;
  ++data;
  --size;
  connbar::ByteSource source = SourceOver(data, size, piece);
  try {
#ifdef FUZZ_CONFIG
    std::string chart_dir;
    connbar::ReadRecordFile(source, connbar::kConfigRecordSize, "fuzz",
                            [&](const unsigned char* records, std::size_t count) {
                              chart_dir = connbar::ChartDirOfRecord(
                                  records + (count - 1) * connbar::kConfigRecordSize);
                            });
    if (chart_dir.size() > connbar::kChartDirFieldSize) std::abort();
#else
    connbar::CallStats stats;
    std::int64_t reported = 0;
    const std::int64_t records = connbar::CountConnectLog(
        source, "fuzz", stats, [&](std::int64_t read) { reported = read; });
    if (reported != records) std::abort();
    std::int64_t counted = stats.OtherCount + stats.LocalCount;
    for (const std::int64_t count : stats.RateCount) counted += count;
    if (counted != records || size != static_cast<std::size_t>(records) * 200) std::abort();
#endif
  } catch (const connbar::RunError& error) {
    if (error.number != connbar::kDiskReadError) std::abort();
  }
  return 0;
}
