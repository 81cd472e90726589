#include "bbs/connect_log.h"

#include <array>

#include "bbs/board_file.h"
#include "bbs/record_file.h"

namespace connbar {

std::int32_t ConnectRateOfRecord(const unsigned char* record) {
  const unsigned char* field = record + kConnectRateOffset;
  const std::uint32_t bits = std::uint32_t{field[0]} | std::uint32_t{field[1]} << 8 |
                             std::uint32_t{field[2]} << 16 | std::uint32_t{field[3]} << 24;
  return static_cast<std::int32_t>(bits);
}

std::int64_t CountConnectLog(BoardFile& log, const std::string& where, CallStats& stats,
                             const ScanProgress& progress) {
  std::array<std::int64_t, kCallSlots> calls{};
  const bool named = !stats.NamedOtherRates.empty();
  std::int64_t records_read = 0;
  ReadRecordFile(log, kLogRecordSize, where, [&](const unsigned char* records, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::int32_t rate = ConnectRateOfRecord(records + i * kLogRecordSize);
      const std::size_t slot = CallSlotOf(rate);
      ++calls[slot];
      if (named && slot == kOtherSlot) {
        for (NamedRate& other : stats.NamedOtherRates) other.Count += other.Rate == rate;
      }
    }
    records_read += static_cast<std::int64_t>(count);
    progress(records_read);
  });
  for (std::size_t i = 0; i < kStandardRates; ++i) stats.RateCount[i] += calls[i];
  stats.OtherCount += calls[kOtherSlot];
  stats.LocalCount += calls[kLocalSlot];
  return records_read;
}

LogScan ScanConnectLog(std::string_view system_dir, const BoardPaths& paths, FileSystem& files,
                       CallStats& stats, const ScanProgress& progress) {
  const std::string name = std::string(system_dir) + "\\binlog.pb";
  Opened<BoardFile> opened = OpenBoardFileAt(name, paths, files);
  if (!opened.file) return {0, std::move(opened.why_not)};
  return {CountConnectLog(*opened.file, "ScanConnectLog " + name, stats, progress), std::nullopt};
}

}  // namespace connbar
