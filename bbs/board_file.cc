#include "bbs/board_file.h"

namespace connbar {

Opened<BoardFile> OpenBoardFileAt(std::string_view name, const BoardPaths& paths, FileSystem& files) {
  HostLocation location = LocateBoardFile(name, paths, files);
  if (!location.path) return {nullptr, std::move(location.why_not)};
  return files.OpenBoardFile(*location.path);
}

}  // namespace connbar
