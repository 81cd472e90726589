#ifndef CONNBAR_BBS_BOARD_PATH_H_
#define CONNBAR_BBS_BOARD_PATH_H_

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/environment.h"
#include "base/file_system.h"

namespace connbar {

// The host folder each DOS drive letter stands for, A to Z, where the
// sysop set one (the app reads them, from CONNBAR_DRIVE_C and its siblings).
using DriveMappings = std::array<std::optional<std::string>, 26>;

// How the board's own paths (as CONFIG.PRO and PROBOARD hold them) reach
// the host: DOS drive letters mapped, or inferred from the system
// directory.
struct BoardPaths {
  std::string system_dir;        // PROBOARD as given
  DriveMappings drive_mappings;  // A to Z, as set
  HostPathRules rules;           // the host's, or a test's
  // Each name as it was found, by the whole host path asked for, so that a
  // run looks each up once: the system folder and the chart folder often
  // share their first folders.
  std::map<std::filesystem::path, std::optional<std::filesystem::path>> found;
};

BoardPaths MakeBoardPaths(std::string system_dir, DriveMappings drive_mappings, HostPathRules rules = {});

// A board path split at backslashes and slashes, empty components dropped.
struct SplitPath {
  std::optional<char> drive;  // upper-case letter of "C:"
  bool rooted = false;        // starts at a root ("C:" alone counts as the drive's root)
  bool network = false;       // "\\server\share": no drive of the board
  std::vector<std::string> components;
};

SplitPath SplitBoardPath(std::string_view path);

// The number of the last components of host that equal, without case, the
// first components of board: the longest such overlap.
std::size_t ComponentOverlap(const std::vector<std::string>& host, const std::vector<std::string>& board);

// Why a board path names no place on this host: a network path, or a
// drive that is not mapped, or mapped to a folder that cannot be used, as
// it was found when the path was placed.
struct NotPlaced {
  enum class Why { kNetworkPath, kDriveNotMapped, kMappingUnusable };
  Why why = Why::kNetworkPath;
  char drive = 0;       // the drive's letter, but for a network path
  std::string mapping;  // kMappingUnusable's CONNBAR_DRIVE_ value
  // Why that is no folder: kNotFound or kNotRegular where none is there.
  Status mapping_failure = Status::Ok();
};

// A place on the host a board path names, or why it names none.
template <typename T>
using Placed = std::variant<T, NotPlaced>;

// Where a file of the system directory is on the host, system_dir +
// "\binlog.pb": PROBOARD is a host path, or a DOS path whose drive is
// mapped. Each component is matched as the file system finds it (without
// case, an exact match first); the rest is taken as given.
Placed<std::filesystem::path> LocateBoardFile(std::string_view name, BoardPaths& paths, FileSystem& files);

// The folder the charts go to, found once a run: CONFIG.PRO's text-files
// path, which is put before each chart's name as it stands ("C:\PB\TXT\"
// gives C:\PB\TXT\CONNBAR.ASC, and "C:\PB\TXT" gives C:\PB\TXTCONNBAR.ASC).
struct ChartFolder {
  std::filesystem::path host;  // the host folder it names; empty for the current one
  std::string name_prefix;     // what follows its last separator, put before each name
  bool found = true;           // whether the folder was found; else names are taken as given
};

// The chart folder a board path names: one of the board's own, whose drive
// is mapped, native or inferred from the system directory; a rooted path
// without a drive is on the board's own drive, or where that drive is not
// known the host's own path (a board set up for the host). A network path
// is not placed, nor a drive that is not mapped. board_prefix is the
// board's text, code page 437: on a host whose names are Unicode it is
// made host text here.
Placed<ChartFolder> LocateChartFolder(std::string_view board_prefix, BoardPaths& paths, FileSystem& files);

// Where a chart is made: the host folder (empty for the current one) and
// its name there, kept apart from the bulletin's first look to its rename.
struct ChartPlace {
  std::filesystem::path folder;
  std::filesystem::path name;
  std::filesystem::path Path() const { return folder / name; }
};

// The place of the chart file_name ("CONNBAR.ASC") in its folder, in the
// spelling the folder has for it.
ChartPlace ChartPlaceIn(const ChartFolder& folder, std::string_view file_name, FileSystem& files);

}  // namespace connbar

#endif  // CONNBAR_BBS_BOARD_PATH_H_
