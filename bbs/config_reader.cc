#include "bbs/config_reader.h"

#include <algorithm>

#include "bbs/record_file.h"

namespace connbar {

std::string ChartDirOfRecord(const unsigned char* record) {
  const unsigned char* field = record + kChartDirOffset;
  const unsigned char* end = std::find(field, field + kChartDirFieldSize, 0);
  return std::string(field, end);
}

std::string ReadChartDir(std::string_view system_dir, const PathContext& paths) {
  const std::string name = std::string(system_dir) + "\\config.pro";
  const auto host = LocateOnHost(name, paths);
  auto file = host ? OpenForReading(*host) : std::nullopt;
  if (!file) return "";
  std::string chart_dir;
  ReadRecordFile(*file, kConfigRecordSize, "ReadChartDir " + name,
                 [&](const unsigned char* records, std::size_t count) {
                   chart_dir = ChartDirOfRecord(records + (count - 1) * kConfigRecordSize);
                 });
  return chart_dir;
}

}  // namespace connbar
