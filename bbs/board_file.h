#ifndef CONNBAR_BBS_BOARD_FILE_H_
#define CONNBAR_BBS_BOARD_FILE_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "base/file_system.h"
#include "bbs/board_path.h"
#include "bbs/record_file.h"

namespace connbar {

// A board file placed on the host that could not be opened: where it is,
// and the system's reason (kNotRegular, without words, for anything but a
// regular file).
struct NotOpened {
  std::string host_path;
  Status failure;
};

// A board file opened but not read whole: where it is, and how its reading
// ended (cut short, shrank, failed, or empty where a record belongs).
struct NotReadWhole {
  std::string host_path;
  RecordFileRead read;
};

// Why a board file gave no value: not placed, not opened, or not read whole.
using BoardFileFailure = std::variant<NotPlaced, NotOpened, NotReadWhole>;

// What reading a board file came to: its value, or the one reason it has none.
template <typename T>
using BoardFileRead = std::variant<T, BoardFileFailure>;

// A board file found and open.
struct OpenBoardFile {
  std::string host_path;
  std::unique_ptr<InputFile> file;
};

// Opens a file of the system directory by its board name (system_dir +
// "\binlog.pb").
std::variant<OpenBoardFile, NotPlaced, NotOpened> OpenBoardFileAt(std::string_view name, BoardPaths& paths,
                                                                  FileSystem& files);

// Opens the board file name and reads it with read(file, value), which
// tells how the reading ended: the value once it was read whole.
template <typename T, typename ReadOpenFile>
BoardFileRead<T> ReadBoardFile(std::string_view name, BoardPaths& paths, FileSystem& files,
                               const ReadOpenFile& read) {
  auto opening = OpenBoardFileAt(name, paths, files);
  if (auto* not_placed = std::get_if<NotPlaced>(&opening)) return BoardFileFailure(std::move(*not_placed));
  if (auto* not_opened = std::get_if<NotOpened>(&opening)) return BoardFileFailure(std::move(*not_opened));
  OpenBoardFile& opened = std::get<OpenBoardFile>(opening);
  T value{};
  RecordFileRead reading = read(*opened.file, value);
  if (!reading.ok()) return BoardFileFailure(NotReadWhole{std::move(opened.host_path), reading});
  return value;
}

}  // namespace connbar

#endif  // CONNBAR_BBS_BOARD_FILE_H_
