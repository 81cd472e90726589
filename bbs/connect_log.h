#ifndef CONNBAR_BBS_CONNECT_LOG_H_
#define CONNBAR_BBS_CONNECT_LOG_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/board_path.h"
#include "platform/byte_stream.h"
#include "stats/rate_table.h"

namespace connbar {

// A BINLOG.PB record, one per call: the connect rate is a signed 32-bit
// little-endian number at offset 97, 0 for a local login.
inline constexpr std::size_t kLogRecordSize = 200;
inline constexpr std::size_t kConnectRateOffset = 97;

std::int32_t ConnectRateOfRecord(const unsigned char* record);

// Adds calls calls at connect_rate to exactly one count: its RateCount when
// the whole value equals a rate of the table, LocalCount for 0, else OtherCount.
void CountCalls(std::int32_t connect_rate, std::int64_t calls, CallStats& stats);

// Called with the number of records read so far, after each block.
using ScanProgress = std::function<void(std::int64_t records_read)>;

// Counts every call of SystemDir + "\binlog.pb" into stats and returns the
// number of records read. A file that cannot be opened counts nothing and
// reports no progress; one that ends inside a record raises
// RunError(kDiskReadError).
std::int64_t ScanConnectLog(std::string_view system_dir, const PathContext& paths,
                            CallStats& stats, const ScanProgress& progress);

// The same over a log already open: counts its calls, closes it and returns
// the number of records read. A broken log raises RunError(kDiskReadError, where).
std::int64_t CountConnectLog(ByteSource& log, const std::string& where, CallStats& stats,
                             const ScanProgress& progress);

}  // namespace connbar

#endif  // CONNBAR_BBS_CONNECT_LOG_H_
