#ifndef CONNBAR_BBS_BOARD_FILE_H_
#define CONNBAR_BBS_BOARD_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "bbs/board_path.h"

namespace connbar {

// A file of the system directory, opened by its board name
// (SystemDir + "\binlog.pb"), or why it could not be.
struct BoardFileAt {
  std::unique_ptr<BoardFile> file;
  std::string why_not;
  std::string host_path;  // where it is on the host; empty when it could not be placed
};

BoardFileAt OpenBoardFileAt(std::string_view name, const BoardPaths& paths, FileSystem& files);

}  // namespace connbar

#endif  // CONNBAR_BBS_BOARD_FILE_H_
