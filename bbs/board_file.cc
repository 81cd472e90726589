#include "bbs/board_file.h"

namespace connbar {

BoardFileOpening OpenBoardFileAt(std::string_view name, BoardPaths& paths, FileSystem& files) {
  BoardFileOpening opening;
  const Result<std::filesystem::path> location = LocateBoardFile(name, paths, files);
  if (!location.ok()) {
    opening.status = location.status();
    return opening;
  }
  opening.placed = true;
  opening.host_path = files.HostPathText(*location);
  Result<std::unique_ptr<InputFile>> opened = files.OpenInputFile(*location);
  if (!opened.ok()) {
    opening.status = opened.status();
    return opening;
  }
  opening.file = std::move(*opened);
  return opening;
}

}  // namespace connbar
