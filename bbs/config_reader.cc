/*
 * Reads the chart directory out of CONFIG.PRO: ReadBoardFile places and opens the file,
 * ReadRecordFile hands over its records, and a fixed field is cut from the last one. An empty file
 * is answered without a read.
 */
#include "bbs/config_reader.h"

#include <algorithm>

#include "bbs/board_file.h"
#include "bbs/record_file.h"

namespace connbar {

std::string ChartDirOfRecord(const unsigned char* record) {
  const unsigned char* field = record + kChartDirOffset;
  const unsigned char* end = std::find(field, field + kChartDirFieldSize, 0);
  return std::string(field, end);
}

RecordFileRead ReadChartDirFrom(InputFile& file, const Pause& pause, std::string& chart_dir) {
  return ReadRecordFile(file, pause, kConfigRecordSize, [&](const unsigned char* records, std::size_t count) {
    // Every block overwrites the result, so the last block's last record stands. With three
    // records in a block, the text is taken from the one at byte 4000. The block must hold at
    // least one record.
    chart_dir = ChartDirOfRecord(records + (count - 1) * kConfigRecordSize);
    return Status::Ok();
  });
}

BoardFileRead<std::string> ReadChartDir(std::string_view system_dir, BoardPaths& paths, FileSystem& files,
                                        const Pause& pause) {
  return ReadBoardFile<std::string>(std::string(system_dir) + "\\config.pro", paths, files,
                                    [&](InputFile& file, std::string& chart_dir) {
                                      if (file.Size() != 0) return ReadChartDirFrom(file, pause, chart_dir);
                                      RecordFileRead empty;
                                      empty.ending = RecordFileRead::Ending::kEmpty;
                                      return empty;
                                    });
}

}  // namespace connbar
