#ifndef CONNBAR_BBS_BOARD_FILE_H_
#define CONNBAR_BBS_BOARD_FILE_H_

#include <string_view>

#include "base/file_system.h"
#include "bbs/board_path.h"

namespace connbar {

// Opens a file of the system directory by its board name
// (SystemDir + "\binlog.pb"), or says why it cannot be opened.
Opened<BoardFile> OpenBoardFileAt(std::string_view name, const BoardPaths& paths, FileSystem& files);

}  // namespace connbar

#endif  // CONNBAR_BBS_BOARD_FILE_H_
