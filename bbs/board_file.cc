#include "bbs/board_file.h"

namespace connbar {

Result<PlacedBoardFile> OpenBoardFileAt(std::string_view name, const BoardPaths& paths, FileSystem& files) {
  const Result<std::filesystem::path> location = LocateBoardFile(name, paths, files);
  if (!location.ok()) return location.status();
  Result<std::unique_ptr<BoardFile>> opened = files.OpenBoardFile(*location);
  if (opened.status().kind() == StatusKind::kNotRegular) return opened.status().WithReason(kNotRegularFile);
  if (!opened.ok()) return opened.status();
  return PlacedBoardFile{std::move(*opened), files.HostPathText(*location)};
}

std::string BoardFileTitle(std::string_view system_dir, std::string_view file_name) {
  return std::string(system_dir) + "\\" + std::string(file_name);
}

}  // namespace connbar
