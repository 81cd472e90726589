#ifndef CONNBAR_BBS_CONFIG_READER_H_
#define CONNBAR_BBS_CONFIG_READER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "bbs/board_file.h"
#include "bbs/board_path.h"
#include "bbs/record_file.h"

namespace connbar {

// A CONFIG.PRO record: the chart directory is a NUL-ended text of at most
// 61 bytes at offset 117; nothing else in it concerns us.
inline constexpr std::size_t kConfigRecordSize = 2000;
inline constexpr std::size_t kChartDirOffset = 117;
inline constexpr std::size_t kChartDirFieldSize = 61;

// The chart directory of one record: the field up to its first NUL, or all
// 61 bytes, blanks included, when it holds none.
std::string ChartDirOfRecord(const unsigned char* record);

// The chart directory of a whole CONFIG.PRO: that of its last record, empty
// when it holds none.
RecordFileRead ReadChartDirFrom(InputFile& file, const Pause& pause, std::string& chart_dir);

// The chart directory of system_dir + "\config.pro". An empty file is
// opened but not read: its reading ended empty.
BoardFileRead<std::string> ReadChartDir(std::string_view system_dir, BoardPaths& paths, FileSystem& files,
                                        const Pause& pause);

}  // namespace connbar

#endif  // CONNBAR_BBS_CONFIG_READER_H_
