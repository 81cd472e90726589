#ifndef CONNBAR_BBS_CONNECT_LOG_H_
#define CONNBAR_BBS_CONNECT_LOG_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "bbs/board_file.h"
#include "bbs/board_path.h"
#include "bbs/record_file.h"
#include "stats/activity.h"
#include "stats/rate_table.h"

namespace connbar {

// A BINLOG.PB record, one per call: the connect rate is a signed 32-bit
// little-endian number at offset 97, 0 for a local login; the call's date
// (day, month, year less 1900) at 0, the time it began (hour, minute,
// second) at 3, and its node, 16-bit little-endian, at 101.
inline constexpr std::size_t kLogRecordSize = 200;
inline constexpr std::size_t kConnectRateOffset = 97;
inline constexpr std::size_t kDateOffset = 0;
inline constexpr std::size_t kStartOffset = 3;
inline constexpr std::size_t kNodeOffset = 101;

std::int32_t ConnectRateOfRecord(const unsigned char* record);

// Every field connbar reads of a record; inline, since a log read whole
// takes it for each of millions of records.
inline LoggedCall LoggedCallOfRecord(const unsigned char* record) {
  LoggedCall call;
  const unsigned char* rate = record + kConnectRateOffset;
  call.rate = static_cast<std::int32_t>(std::uint32_t{rate[0]} | std::uint32_t{rate[1]} << 8 |
                                        std::uint32_t{rate[2]} << 16 | std::uint32_t{rate[3]} << 24);
  call.day = record[kDateOffset];
  call.month = record[kDateOffset + 1];
  call.years_since_1900 = record[kDateOffset + 2];
  call.hour = record[kStartOffset];
  call.minute = record[kStartOffset + 1];
  call.second = record[kStartOffset + 2];
  call.node = static_cast<std::uint16_t>(record[kNodeOffset] | record[kNodeOffset + 1] << 8);
  return call;
}

// What a scan counts besides the rates: by when and where the calls came,
// as far as the window holds them.
struct ActivityScan {
  CallWindow window;
  Activity& activity;
};

// Called with the number of records read so far, after each block; a
// failure it returns (the console's) ends the scan with that failure.
using ScanProgress = std::function<Status(std::int64_t records_read)>;

// Counts every call of an open log into stats, each at the slot CallSlotOf
// gives it, and the calls at each of stats.named_other_rates as well, and
// closes the log; records_read is set as the blocks are counted, so that
// it tells what was read also when the log turns out broken. With an
// activity scan, every record is read whole: only the window's calls are
// counted, and the activity too.
RecordFileRead CountConnectLog(InputFile& log, const Pause& pause, CallStats& stats,
                               const ScanProgress& progress, std::int64_t& records_read,
                               const ActivityScan* activity = nullptr);

// Counts every call of system_dir + "\binlog.pb" into stats: the number of
// records read. A log that cannot be opened counts nothing and reports no
// progress; the progress reported tells what was read of one broken
// while it was read.
BoardFileRead<std::int64_t> ScanConnectLog(std::string_view system_dir, BoardPaths& paths, FileSystem& files,
                                           const Pause& pause, CallStats& stats, const ScanProgress& progress,
                                           const ActivityScan* activity = nullptr);

}  // namespace connbar

#endif  // CONNBAR_BBS_CONNECT_LOG_H_
