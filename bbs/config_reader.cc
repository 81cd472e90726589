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

std::string ReadChartDirFrom(BoardFile& file, const RecordFileName& name) {
  std::string chart_dir;
  ReadRecordFile(file, kConfigRecordSize, name,
                 [&](const unsigned char* records, std::size_t count) {
                   chart_dir = ChartDirOfRecord(records + (count - 1) * kConfigRecordSize);
                 });
  return chart_dir;
}

ChartDirReading ReadChartDir(std::string_view system_dir, const BoardPaths& paths,
                             FileSystem& files) {
  const std::string name = std::string(system_dir) + "\\config.pro";
  BoardFileAt opened = OpenBoardFileAt(name, paths, files);
  if (!opened.file) return {"", std::move(opened.why_not)};
  if (opened.file->Size() == 0) return {"", "an empty file"};
  return {ReadChartDirFrom(*opened.file, {"ReadChartDir " + name, opened.host_path}), std::nullopt};
}

}  // namespace connbar
