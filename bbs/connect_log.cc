#include "bbs/connect_log.h"

#include <array>
#include <vector>

#include "bbs/board_file.h"
#include "bbs/record_file.h"

namespace connbar {

std::int32_t ConnectRateOfRecord(const unsigned char* record) {
  const unsigned char* field = record + kConnectRateOffset;
  const std::uint32_t bits = std::uint32_t{field[0]} | std::uint32_t{field[1]} << 8 |
                             std::uint32_t{field[2]} << 16 | std::uint32_t{field[3]} << 24;
  return static_cast<std::int32_t>(bits);
}

namespace {

// Calls counted by slot in four lanes, record i in lane i % 4: a log of
// calls at one rate then does not wait on one count for every record.
constexpr std::size_t kLanes = 4;
using LaneCounts = std::array<std::array<std::int64_t, kCallSlots>, kLanes>;

void CountBlock(const unsigned char* records, std::size_t count, LaneCounts& calls) {
  for (std::size_t i = 0; i < count; ++i) {
    ++calls[i % kLanes][CallSlotOf(ConnectRateOfRecord(records + i * kLogRecordSize))];
  }
}

// The calls at each named other rate; only List charts name them.
void CountNamedRates(const unsigned char* records, std::size_t count, std::vector<NamedRate>& named) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t rate = ConnectRateOfRecord(records + i * kLogRecordSize);
    for (NamedRate& other : named) other.Count += other.Rate == rate;
  }
}

// What a block of records is counted into; plain data, so that a count
// cut off by a fault in a mapped log leaves nothing to unwind.
struct Tally {
  LaneCounts calls{};
  std::vector<NamedRate>* named;
};

void CountRecords(void* context, const unsigned char* records, std::size_t count) {
  Tally& tally = *static_cast<Tally*>(context);
  CountBlock(records, count, tally.calls);
  if (!tally.named->empty()) CountNamedRates(records, count, *tally.named);
}

}  // namespace

std::int64_t CountConnectLog(BoardFile& log, const RecordFileName& name, CallStats& stats,
                             const ScanProgress& progress) {
  Tally tally{{}, &stats.NamedOtherRates};
  LaneCounts& calls = tally.calls;
  std::int64_t records_read = 0;
  ScanRecordFile(log, kLogRecordSize, name, CountRecords, &tally, [&](std::uint64_t records) {
    records_read = static_cast<std::int64_t>(records);
    progress(records_read);
  });
  for (const auto& lane : calls) {
    for (std::size_t i = 0; i < kStandardRates; ++i) stats.RateCount[i] += lane[i];
    stats.OtherCount += lane[kOtherSlot];
    stats.LocalCount += lane[kLocalSlot];
  }
  return records_read;
}

LogScan ScanConnectLog(std::string_view system_dir, const BoardPaths& paths, FileSystem& files,
                       CallStats& stats, const ScanProgress& progress) {
  const std::string name = std::string(system_dir) + "\\binlog.pb";
  BoardFileAt opened = OpenBoardFileAt(name, paths, files);
  if (!opened.file) return {0, std::move(opened.why_not)};
  return {CountConnectLog(*opened.file, {"ScanConnectLog " + name, opened.host_path}, stats, progress),
          std::nullopt};
}

}  // namespace connbar
