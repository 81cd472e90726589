#include "bbs/connect_log.h"

#include <string>
#include <vector>

#include "bbs/record_file.h"

namespace connbar {

std::int32_t ConnectRateOfRecord(const unsigned char* record) {
  const unsigned char* field = record + kConnectRateOffset;
  const std::uint32_t bits = std::uint32_t{field[0]} | std::uint32_t{field[1]} << 8 |
                             std::uint32_t{field[2]} << 16 | std::uint32_t{field[3]} << 24;
  return static_cast<std::int32_t>(bits);
}

void CountCalls(std::int32_t connect_rate, std::int64_t calls, CallStats& stats) {
  if (connect_rate == 0) {
    stats.LocalCount += calls;
    return;
  }
  for (std::size_t i = 0; i < kStandardRates; ++i) {
    if (RateTable[i].Rate == connect_rate) {
      stats.RateCount[i] += calls;
      return;
    }
  }
  stats.OtherCount += calls;
}

namespace {

// The calls of a long log by exact rate, 0 to the highest rate of the table:
// one increment a record, so the scan keeps up with the disk. Sorted into
// the CallStats once, at the end.
class RateTally {
 public:
  RateTally() : calls_(kHighestRate + 1) {}

  void Add(std::int32_t connect_rate) {
    const auto index = static_cast<std::uint32_t>(connect_rate);
    if (index <= kHighestRate) {
      ++calls_[index];
    } else {
      ++beyond_;  // negative or above every rate of the table
    }
  }

  void AddTo(CallStats& stats) const {
    for (std::uint32_t rate = 0; rate <= kHighestRate; ++rate) {
      if (calls_[rate] != 0) CountCalls(static_cast<std::int32_t>(rate), calls_[rate], stats);
    }
    stats.OtherCount += beyond_;
  }

 private:
  static constexpr std::uint32_t kHighestRate = 115200;
  static_assert(RateTable.back().Rate == kHighestRate);
  std::vector<std::int64_t> calls_;
  std::int64_t beyond_ = 0;
};

}  // namespace

std::int64_t ScanConnectLog(std::string_view system_dir, const PathContext& paths,
                            CallStats& stats, const ScanProgress& progress) {
  const std::string name = std::string(system_dir) + "\\binlog.pb";
  const auto host = LocateOnHost(name, paths);
  auto file = host ? OpenForReading(*host) : std::nullopt;
  if (!file) return 0;
  return CountConnectLog(*file, "ScanConnectLog " + name, stats, progress);
}

std::int64_t CountConnectLog(ByteSource& log, const std::string& where, CallStats& stats,
                             const ScanProgress& progress) {
  std::int64_t records_read = 0;
  RateTally tally;
  ReadRecordFile(log, kLogRecordSize, where,
                 [&](const unsigned char* records, std::size_t count) {
                   for (std::size_t i = 0; i < count; ++i) {
                     tally.Add(ConnectRateOfRecord(records + i * kLogRecordSize));
                   }
                   records_read += static_cast<std::int64_t>(count);
                   progress(records_read);
                 });
  tally.AddTo(stats);
  return records_read;
}

}  // namespace connbar
