#include "app/board_notes.h"

#include <algorithm>

#include "base/ascii.h"
#include "bbs/find_entry.h"

namespace connbar {
namespace {

std::string Bytes(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

std::string UnmappedDrive(char letter, const BoardPaths& paths, FileSystem& files) {
  const std::string variable = "CONNBAR_DRIVE_" + std::string(1, letter);
  if (const auto& mapping = paths.drive_mappings[letter - 'A']) {
    const Status directory = CheckDirectory(files, files.HostPath(*mapping));
    const bool missing =
        directory.kind() == StatusKind::kNotFound || directory.kind() == StatusKind::kNotRegular;
    return variable + "=" + *mapping + (missing ? " is no directory" : ": " + ReasonWords(directory));
  }
  return "drive " + std::string(1, letter) + ": is not mapped; set " + variable + " to its host directory";
}

}  // namespace

std::string ReasonWords(const Status& failure) {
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
  if (std::equal(board_name.begin(), board_name.end(), host_path.begin(), host_path.end(), same)) {
    return std::string(host_path);
  }
  return std::string(board_name) + " (" + std::string(host_path) + ")";
}

std::string BoardFileTitle(std::string_view system_dir, std::string_view file_name) {
  return std::string(system_dir) + "\\" + std::string(file_name);
}

std::string UnplacedWords(std::string_view board_path, const Status& failure, const BoardPaths& paths,
                          FileSystem& files) {
  const SplitPath split = SplitBoardPath(board_path);
  if (failure.kind() == StatusKind::kInvalid || !split.drive)
    return "a network path is no place on this host";
  return UnmappedDrive(*split.drive, paths, files);
}

std::string UnopenedNote(std::string_view title, const BoardFileOpening& opening, const BoardPaths& paths,
                         FileSystem& files, const RecordFileRead& read) {
  // The title is on the board file's own drive: it names the drive not mapped.
  if (!opening.placed) return std::string(title) + ": " + UnplacedWords(title, opening.status, paths, files);
  if (opening.ok()) return UnreadWords(NoteFileName(title, opening.host_path), read);
  return NoteFileName(title, opening.host_path) + ": " + ReasonWords(opening.status);
}

std::string UnreadWords(std::string_view host_path, const RecordFileRead& read) {
  const std::string host(host_path);
  switch (read.ending) {
    case RecordFileRead::Ending::kCutShort:
      return host + " is " + Bytes(read.size) + ": its last record is cut short, " +
             Bytes(read.size % read.record_size) + " of " + std::to_string(read.record_size);
    case RecordFileRead::Ending::kShrank:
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
