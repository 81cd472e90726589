#ifndef CONNBAR_APP_BOARD_NOTES_H_
#define CONNBAR_APP_BOARD_NOTES_H_

#include <string>
#include <string_view>
#include <variant>

#include "app/run_stop.h"
#include "base/status.h"
#include "bbs/board_file.h"
#include "bbs/board_path.h"

namespace connbar {

// A failure's words for the sysop: the system's own reason, or where the
// host gave none, the one wording of its kind on every host ("No such
// file or directory", "not a regular file").
std::string ReasonWords(const Status& failure);

// A file as a note names it, so that a sysop can paste it into a shell:
// the host path alone where the board's own name is that path written with
// other separators or in other capitals; else the board's name and the
// host path in brackets ("C:\PB\TXTFILES\CONNBAR.ASC (/srv/c/PB/TXTFILES/CONNBAR.ASC)").
std::string NoteFileName(std::string_view board_name, std::string_view host_path);

// A board file as the console and the error line show it: the system
// directory as given and the file's name in the board's capitals
// ("/srv/pb\BINLOG.PB").
std::string BoardFileTitle(std::string_view system_dir, std::string_view file_name);

// Why a board path names no place on this host: a network path, or its
// drive not mapped or mapped to no directory.
std::string UnplacedWords(const NotPlaced& not_placed);

// Why an open board file could not be read whole, naming its host path.
std::string UnreadWords(std::string_view host_path, const RecordFileRead& read);

// What a board file that gave no value means for the run: a note, and the
// run goes on without it (not placed, not opened, or empty), or a stop
// where it broke while it was read, stage naming the reading
// ("ReadChartDir"). title is the file as the console shows it
// ("C:\PB\BINLOG.PB"), as the note and the stop name it.
std::variant<std::string, RunStop> UnreadBoardFile(std::string_view stage, std::string_view title,
                                                   const BoardFileFailure& failure);

}  // namespace connbar

#endif  // CONNBAR_APP_BOARD_NOTES_H_
