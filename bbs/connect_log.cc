/*
 * Counts the calls logged in binlog.pb by their connect rate. ScanConnectLog has the file placed
 * and opened, and CountConnectLog then takes one of two ways through its records. Without an
 * activity scan, it counts rates into lanes that are summed at the end; with one, it decodes each
 * call and passes it to a tally. Both ways keep records_read up to date and report it to progress
 * after each block.
 */
#include "bbs/connect_log.h"

#include <array>
#include <vector>

#include "bbs/board_file.h"
#include "bbs/record_file.h"
#include "stats/call_slot.h"

namespace connbar {

// The rate is stored low byte first and is put together byte by byte, so neither the host's byte
// order nor the record's alignment matters: 80 25 00 00 gives 0x2580, or 9600. Each byte is
// widened before its shift, as a plain int could overflow at 24 bits.
std::int32_t ConnectRateOfRecord(const unsigned char* record) {
  const unsigned char* field = record + kConnectRateOffset;
  const std::uint32_t bits = std::uint32_t{field[0]} | std::uint32_t{field[1]} << 8 |
                             std::uint32_t{field[2]} << 16 | std::uint32_t{field[3]} << 24;
  return static_cast<std::int32_t>(bits);
}

namespace {

// Calls counted by slot in four lanes, four records an iteration, one in
// each lane: a log of calls at one rate then does not wait on one count
// for every record, and the loop does the least a record needs.
constexpr std::size_t kLanes = 4;
using LaneCounts = std::array<SlotCounts, kLanes>;

// Ten records take two rounds of four, and the two left over go to lanes 0 and 1. Fewer than four
// can be left, so the lane index stays in range.
void CountBlock(const unsigned char* records, std::size_t count, LaneCounts& calls) {
  std::size_t i = 0;
  for (; i + kLanes <= count; i += kLanes, records += kLanes * kLogRecordSize) {
    const std::size_t a = CallSlotOf(ConnectRateOfRecord(records));
    const std::size_t b = CallSlotOf(ConnectRateOfRecord(records + kLogRecordSize));
    const std::size_t c = CallSlotOf(ConnectRateOfRecord(records + 2 * kLogRecordSize));
    const std::size_t d = CallSlotOf(ConnectRateOfRecord(records + 3 * kLogRecordSize));
    ++calls[0][a];
    ++calls[1][b];
    ++calls[2][c];
    ++calls[3][d];
  }
  for (std::size_t lane = 0; i < count; ++i, ++lane, records += kLogRecordSize) {
    ++calls[lane][CallSlotOf(ConnectRateOfRecord(records))];
  }
}

// The calls at each named other rate; only List charts name them.
void CountNamedRatesOfBlock(const unsigned char* records, std::size_t count, std::vector<NamedRate>& named) {
  for (std::size_t i = 0; i < count; ++i)
    CountNamedRates(ConnectRateOfRecord(records + i * kLogRecordSize), named);
}

RecordFileRead CountDetailed(InputFile& log, const Pause& pause, CallStats& stats,
                             const ScanProgress& progress, std::int64_t& records_read,
                             const ActivityScan& scan) {
  // Counted into copies, so that a log that turns out broken counts nothing.
  CallStats counted = stats;
  Activity activity;
  ActivityTally tally(scan.window, counted, activity);
  RecordFileRead read =
      ReadRecordFile(log, pause, kLogRecordSize, [&](const unsigned char* records, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) tally.Count(LoggedCallOfRecord(records + i * kLogRecordSize));
        records_read += static_cast<std::int64_t>(count);
        return progress(records_read);
      });
  if (!read.ok()) return read;
  // Finish comes before the moves, so that whatever it still adds reaches the caller.
  tally.Finish();
  stats = std::move(counted);
  scan.activity = std::move(activity);
  return read;
}

}  // namespace

RecordFileRead CountConnectLog(InputFile& log, const Pause& pause, CallStats& stats,
                               const ScanProgress& progress, std::int64_t& records_read,
                               const ActivityScan* activity) {
  records_read = 0;
  if (activity) return CountDetailed(log, pause, stats, progress, records_read, *activity);
  LaneCounts calls{};
  RecordFileRead read =
      ReadRecordFile(log, pause, kLogRecordSize, [&](const unsigned char* records, std::size_t count) {
        CountBlock(records, count, calls);
        // A second pass over the block, skipped when no rates are named.
        if (!stats.named_other_rates.empty()) CountNamedRatesOfBlock(records, count, stats.named_other_rates);
        records_read += static_cast<std::int64_t>(count);
        return progress(records_read);
      });
  if (!read.ok()) return read;
  // The lanes are separate counts of different records, so adding all four gives each slot's
  // total.
  for (const SlotCounts& lane : calls) AddSlotCounts(lane, stats);
  return read;
}

BoardFileRead<std::int64_t> ScanConnectLog(std::string_view system_dir, BoardPaths& paths, FileSystem& files,
                                           const Pause& pause, CallStats& stats, const ScanProgress& progress,
                                           const ActivityScan* activity) {
  return ReadBoardFile<std::int64_t>(
      std::string(system_dir) + "\\binlog.pb", paths, files, [&](InputFile& log, std::int64_t& records_read) {
        return CountConnectLog(log, pause, stats, progress, records_read, activity);
      });
}

}  // namespace connbar
