/*
 * Gets the chart directory out of CONFIG.PRO: the file is placed and opened under its board name,
 * then read in batches of records, of which the last one decides.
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

Result<std::string> ReadChartDirFrom(BoardFile& file, const RecordFileName& name) {
  std::string chart_dir;
  const Status read =
      ReadRecordFile(file, kConfigRecordSize, name, [&](const unsigned char* records, std::size_t count) {
        // Each batch overwrites the text, so the last batch wins; with a count of 3 its last
        // record starts at byte 2 * 2000 = 4000.
        chart_dir = ChartDirOfRecord(records + (count - 1) * kConfigRecordSize);
        return Status::Ok();
      });
  if (!read.ok()) return read;
  return chart_dir;
}

Result<std::string> ReadChartDir(std::string_view system_dir, const BoardPaths& paths, FileSystem& files) {
  const std::string name = std::string(system_dir) + "\\config.pro";
  Result<PlacedBoardFile> opened =
      OpenBoardFileAt(name, BoardFileTitle(system_dir, "CONFIG.PRO"), paths, files);
  if (!opened.ok()) return opened.status();
  // Checked before reading, because ReadChartDirFrom returns an empty directory as a success when
  // there are no records.
  if (opened->file->Size() == 0)
    return Status::Failure(StatusKind::kInvalid, opened->note_name + ": an empty file");
  return ReadChartDirFrom(*opened->file,
                          {"ReadChartDir " + BoardFileTitle(system_dir, "CONFIG.PRO"), opened->host_path});
}

}  // namespace connbar
