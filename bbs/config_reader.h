#ifndef CONNBAR_BBS_CONFIG_READER_H_
#define CONNBAR_BBS_CONFIG_READER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/board_path.h"

namespace connbar {

// A CONFIG.PRO record: the chart directory is a NUL-ended text of at most
// 61 bytes at offset 117; nothing else in it concerns us.
inline constexpr std::size_t kConfigRecordSize = 2000;
inline constexpr std::size_t kChartDirOffset = 117;
inline constexpr std::size_t kChartDirFieldSize = 61;

// The chart directory of one record: the field up to its first NUL, or all
// 61 bytes, blanks included, when it holds none.
std::string ChartDirOfRecord(const unsigned char* record);

// The chart directory of the last record of SystemDir + "\config.pro";
// empty when that file cannot be opened or holds no record. A file that
// ends inside a record raises RunError(kDiskReadError).
std::string ReadChartDir(std::string_view system_dir, const PathContext& paths);

}  // namespace connbar

#endif  // CONNBAR_BBS_CONFIG_READER_H_
