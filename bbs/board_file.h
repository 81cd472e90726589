#ifndef CONNBAR_BBS_BOARD_FILE_H_
#define CONNBAR_BBS_BOARD_FILE_H_

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "bbs/board_path.h"
#include "bbs/record_file.h"

namespace connbar {

// A file of the system directory as far as it could be had: placed on the
// host (or why not), then opened (or why not).
struct BoardFileOpening {
  bool placed = false;
  std::string host_path;  // where it is on the host, once placed
  // Ok with the file open, or why not: the placement's kind (a drive not
  // mapped) or the open's (kNotRegular, without words, for anything but
  // a regular file).
  Status status = Status::Ok();
  std::unique_ptr<InputFile> file;
  bool ok() const { return status.ok(); }
};

// Opens a file of the system directory by its board name (system_dir +
// "\binlog.pb").
BoardFileOpening OpenBoardFileAt(std::string_view name, BoardPaths& paths, FileSystem& files);

// A board file opened and read: how far it came, and what reading it gave.
template <typename T>
struct BoardFileRead {
  BoardFileOpening opening;
  RecordFileRead read;  // once open: how the reading ended
  T value{};
};

}  // namespace connbar

#endif  // CONNBAR_BBS_BOARD_FILE_H_
