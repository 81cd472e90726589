/*
 * Turns what went wrong with a board file into the words a sysop reads, and decides whether the
 * run can go on without the file. UnreadBoardFile is the way in for a failed reading: it sorts the
 * failure by how far the reading got and hands each sort to the function that words it. The result
 * is a plain string for a note or a RunStop for a stop, so the caller learns the decision from the
 * type it holds. The functions keep no state between calls.
 */
#include "app/board_notes.h"

#include <algorithm>

#include "app/exit_codes.h"
#include "base/ascii.h"

namespace connbar {
namespace {

// Only a count of exactly 1 is singular, so 0 gives "0 bytes".
std::string Bytes(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// An open board file not read whole: an empty one is a note, one broken
// while it was read a stop.
std::variant<std::string, RunStop> Unread(std::string_view stage, std::string_view title,
                                          const NotReadWhole& unread) {
  // The whole note name is passed where UnreadWords expects a host path, so ": an empty file"
  // follows the bracketed form too.
  if (unread.read.ending == RecordFileRead::Ending::kEmpty)
    return UnreadWords(NoteFileName(title, unread.host_path), unread.read);
  // The stop's place carries the board's title and its reason the host path, so both names reach
  // the reader.
  return RunStop{kDiskReadError, std::string(stage) + " " + std::string(title),
                 UnreadWords(unread.host_path, unread.read)};
}

}  // namespace

std::string ReasonWords(const Status& failure) {
  // The system's own reason wins over the kind, which keeps details such as "Operation not
  // permitted" that the kind alone would flatten to "Permission denied".
  if (!failure.reason().empty()) return failure.reason();
  switch (failure.kind()) {
    case StatusKind::kNotFound:
      return "No such file or directory";
    case StatusKind::kNoAccess:
      return "Permission denied";
    case StatusKind::kReadOnlyFs:
      return "Read-only file system";
    case StatusKind::kNoSpace:
      return "No space left on device";
    case StatusKind::kClosed:
      return "Broken pipe";
    case StatusKind::kNotRegular:
      return "not a regular file";
    case StatusKind::kLink:
      return "a symbolic link";
    case StatusKind::kExists:
      return "File exists";
    default:
      return "Input/output error";
  }
}

std::string NoteFileName(std::string_view board_name, std::string_view host_path) {
  const auto same = [](char board, char host) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    return (separator(board) && separator(host)) || AsciiUpper(board) == AsciiUpper(host);
  };
  // Both ends are given to std::equal, so names of different lengths compare unequal instead of
  // reading past the shorter one.
  if (std::equal(board_name.begin(), board_name.end(), host_path.begin(), host_path.end(), same)) {
    return std::string(host_path);
  }
  return std::string(board_name) + " (" + std::string(host_path) + ")";
}

std::string BoardFileTitle(std::string_view system_dir, std::string_view file_name) {
  return std::string(system_dir) + "\\" + std::string(file_name);
}

std::string UnplacedWords(const NotPlaced& not_placed) {
  const std::string letter(1, not_placed.drive);
  const std::string variable = "CONNBAR_DRIVE_" + letter;
  switch (not_placed.why) {
    // Leaves the switch for the sentence at the end, the only one that uses neither the drive
    // letter nor its variable.
    case NotPlaced::Why::kNetworkPath:
      break;
    case NotPlaced::Why::kDriveNotMapped:
      return "drive " + letter + ": is not mapped; set " + variable + " to its host directory";
    case NotPlaced::Why::kMappingUnusable: {
      const StatusKind kind = not_placed.mapping_failure.kind();
      // Nothing at the mapped path and something there that is not a directory read the same to
      // the sysop; any other failure keeps its own reason.
      const bool missing = kind == StatusKind::kNotFound || kind == StatusKind::kNotRegular;
      return variable + "=" + not_placed.mapping +
             (missing ? " is no directory" : ": " + ReasonWords(not_placed.mapping_failure));
    }
  }
  return "a network path is no place on this host";
}

std::variant<std::string, RunStop> UnreadBoardFile(std::string_view stage, std::string_view title,
                                                   const BoardFileFailure& failure) {
  if (const auto* not_placed = std::get_if<NotPlaced>(&failure))
    return std::string(title) + ": " + UnplacedWords(*not_placed);
  if (const auto* not_opened = std::get_if<NotOpened>(&failure))
    return NoteFileName(title, not_opened->host_path) + ": " + ReasonWords(not_opened->failure);
  // The last alternative is taken with std::get, which throws if BoardFileFailure ever holds
  // another type: a new kind of failure needs its own branch above.
  return Unread(stage, title, std::get<NotReadWhole>(failure));
}

std::string UnreadWords(std::string_view host_path, const RecordFileRead& read) {
  const std::string host(host_path);
  switch (read.ending) {
    case RecordFileRead::Ending::kCutShort:
      // The remainder is what is left of the last record: 2001 bytes in records of 2000 leave 1,
      // while 1999 bytes leave all 1999.
      return host + " is " + Bytes(read.size) + ": its last record is cut short, " +
             Bytes(read.size % read.record_size) + " of " + std::to_string(read.record_size);
    case RecordFileRead::Ending::kShrank:
      // The new size is optional, and the sentence still reads whole when it is left out.
      return host + " shrank from " + Bytes(read.size) +
             (read.size_now ? " to " + Bytes(*read.size_now) : "") + " while it was read";
    case RecordFileRead::Ending::kEmpty:
      return host + ": an empty file";
    case RecordFileRead::Ending::kWhole:
    case RecordFileRead::Ending::kFailed:
      break;
  }
  return host + ": " + ReasonWords(read.failure);
}

}  // namespace connbar
