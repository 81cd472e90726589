/*
 * Places a board name on the host and opens it there, and builds the names by which notes speak of
 * such files; a failure keeps its kind, with the file's name put before the reason.
 */
#include "bbs/board_file.h"

#include <algorithm>

#include "base/ascii.h"

namespace connbar {

Result<PlacedBoardFile> OpenBoardFileAt(std::string_view name, std::string_view title,
                                        const BoardPaths& paths, FileSystem& files) {
  const Result<std::filesystem::path> location = LocateBoardFile(name, paths, files);
  // No host path is known yet, so the title alone names the file.
  if (!location.ok()) return location.status().WithReason(std::string(title) + ": " + location.reason());
  const std::string host_path = files.HostPathText(*location);
  std::string note_name = NoteFileName(title, host_path);
  Result<std::unique_ptr<BoardFile>> opened = files.OpenBoardFile(*location);
  if (!opened.ok()) {
    const bool not_regular = opened.status().kind() == StatusKind::kNotRegular;
    // Something other than a regular file gets one fixed wording in place of the opener's own
    // reason.
    return opened.status().WithReason(note_name + ": " + (not_regular ? kNotRegularFile : opened.reason()));
  }
  return PlacedBoardFile{std::move(*opened), host_path, std::move(note_name)};
}

std::string NoteFileName(std::string_view board_name, std::string_view host_path) {
  const auto same = [](char board, char host) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    return (separator(board) && separator(host)) || AsciiUpper(board) == AsciiUpper(host);
  };
  // The form with four iterators also compares lengths, so a name that is only the start of the
  // other does not match.
  if (std::equal(board_name.begin(), board_name.end(), host_path.begin(), host_path.end(), same)) {
    return std::string(host_path);
  }
  return std::string(board_name) + " (" + std::string(host_path) + ")";
}

std::string BoardFileTitle(std::string_view system_dir, std::string_view file_name) {
  return std::string(system_dir) + "\\" + std::string(file_name);
}

}  // namespace connbar
