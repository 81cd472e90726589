#include "bbs/connect_log.h"

#include <string>

#include "bbs/record_file.h"

namespace connbar {

std::int32_t ConnectRateOfRecord(const unsigned char* record) {
  const unsigned char* field = record + kConnectRateOffset;
  const std::uint32_t bits = std::uint32_t{field[0]} | std::uint32_t{field[1]} << 8 |
                             std::uint32_t{field[2]} << 16 | std::uint32_t{field[3]} << 24;
  return static_cast<std::int32_t>(bits);
}

void CountCall(std::int32_t connect_rate, CallStats& stats) {
  if (connect_rate == 0) {
    ++stats.LocalCount;
    return;
  }
  for (std::size_t i = 0; i < kStandardRates; ++i) {
    if (RateTable[i].Rate == connect_rate) {
      ++stats.RateCount[i];
      return;
    }
  }
  ++stats.OtherCount;
}

std::int64_t ScanConnectLog(std::string_view system_dir, const PathContext& paths,
                            CallStats& stats, const ScanProgress& progress) {
  const std::string name = std::string(system_dir) + "\\binlog.pb";
  const auto host = LocateOnHost(name, paths);
  auto file = host ? OpenForReading(*host) : std::nullopt;
  if (!file) return 0;
  std::int64_t records_read = 0;
  ReadRecordFile(*file, kLogRecordSize, "ScanConnectLog " + name,
                 [&](const unsigned char* records, std::size_t count) {
                   for (std::size_t i = 0; i < count; ++i) {
                     CountCall(ConnectRateOfRecord(records + i * kLogRecordSize), stats);
                   }
                   records_read += static_cast<std::int64_t>(count);
                   progress(records_read);
                 });
  return records_read;
}

}  // namespace connbar
