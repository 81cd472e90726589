/*
 * Places a board name on the host and then opens it, returning a failure of either step as its own
 * type.
 */
#include "bbs/board_file.h"

namespace connbar {

std::variant<OpenBoardFile, NotPlaced, NotOpened> OpenBoardFileAt(std::string_view name, BoardPaths& paths,
                                                                  FileSystem& files) {
  Placed<std::filesystem::path> location = LocateBoardFile(name, paths, files);
  if (auto* not_placed = std::get_if<NotPlaced>(&location)) return std::move(*not_placed);
  const std::filesystem::path& path = std::get<std::filesystem::path>(location);
  // Made before the open, since a failed open has to tell the place too.
  std::string host_path = files.HostPathText(path);
  Result<std::unique_ptr<InputFile>> opened = files.OpenInputFile(path);
  if (!opened.ok()) return NotOpened{std::move(host_path), opened.status()};
  return OpenBoardFile{std::move(host_path), std::move(*opened)};
}

}  // namespace connbar
