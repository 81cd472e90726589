#include "bbs/board_file.h"

namespace connbar {

BoardFileAt OpenBoardFileAt(std::string_view name, const BoardPaths& paths, FileSystem& files) {
  HostLocation location = LocateBoardFile(name, paths, files);
  if (!location.path) return {nullptr, std::move(location.why_not), ""};
  Opened<BoardFile> opened = files.OpenBoardFile(*location.path);
  return {std::move(opened.file), std::move(opened.why_not), files.HostPathText(*location.path)};
}

}  // namespace connbar
