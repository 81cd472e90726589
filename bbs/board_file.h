#ifndef CONNBAR_BBS_BOARD_FILE_H_
#define CONNBAR_BBS_BOARD_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "bbs/board_path.h"

namespace connbar {

// A file of the system directory, open, where it is on the host, and how
// a note names it.
struct PlacedBoardFile {
  std::unique_ptr<BoardFile> file;
  std::string host_path;
  std::string note_name;
};

// Opens a file of the system directory by its board name
// (system_dir + "\binlog.pb"); why not when it cannot be placed or
// opened, the reason starting with the file's name as a note gives it
// (NoteFileName of title, "/srv/pb\BINLOG.PB", and the host path).
Result<PlacedBoardFile> OpenBoardFileAt(std::string_view name, std::string_view title,
                                        const BoardPaths& paths, FileSystem& files);

// A file as a note names it, so that a sysop can paste it into a shell:
// the host path alone where the board's own name is that path written with
// other separators or in other capitals; else the board's name and the
// host path in brackets ("C:\PB\TXTFILES\CONNBAR.ASC (/srv/c/PB/TXTFILES/CONNBAR.ASC)").
std::string NoteFileName(std::string_view board_name, std::string_view host_path);

// A board file as the console and the error line show it: the system
// directory as given and the file's name in the board's capitals
// ("/srv/pb\BINLOG.PB").
std::string BoardFileTitle(std::string_view system_dir, std::string_view file_name);

}  // namespace connbar

#endif  // CONNBAR_BBS_BOARD_FILE_H_
