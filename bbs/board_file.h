#ifndef CONNBAR_BBS_BOARD_FILE_H_
#define CONNBAR_BBS_BOARD_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "bbs/board_path.h"

namespace connbar {

// A file of the system directory, open, and where it is on the host.
struct PlacedBoardFile {
  std::unique_ptr<BoardFile> file;
  std::string host_path;
};

// Opens a file of the system directory by its board name
// (system_dir + "\binlog.pb"); why not when it cannot be placed or opened.
Result<PlacedBoardFile> OpenBoardFileAt(std::string_view name, const BoardPaths& paths, FileSystem& files);

// A board file as the console and the error line show it: the system
// directory as given and the file's name in the board's capitals
// ("/srv/pb\BINLOG.PB").
std::string BoardFileTitle(std::string_view system_dir, std::string_view file_name);

}  // namespace connbar

#endif  // CONNBAR_BBS_BOARD_FILE_H_
