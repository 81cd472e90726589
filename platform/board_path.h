#ifndef CONNBAR_PLATFORM_BOARD_PATH_H_
#define CONNBAR_PLATFORM_BOARD_PATH_H_

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace connbar {

// Looks up an environment variable; no value when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// How the board's own paths (as CONFIG.PRO and PROBOARD hold them) reach
// the host: DOS drive letters mapped by CONNBAR_DRIVE_C and its siblings,
// or inferred from the system directory.
struct PathContext {
  std::array<std::optional<std::string>, 26> drive_roots;  // A to Z
  std::string system_dir;                                   // PROBOARD as given
};

PathContext MakePathContext(std::string system_dir, const EnvironmentLookup& environment);

// ASCII letters compared without case, as DOS compares names.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// A board path split at backslashes and slashes, empty components dropped.
struct SplitPath {
  std::optional<char> drive;  // upper-case letter of "C:"
  bool absolute = false;      // starts at a root
  std::vector<std::string> components;
};

SplitPath SplitBoardPath(std::string_view path);

// The host directory a drive letter stands for: its mapping, else the one
// inferred from a host system directory whose last components match the
// first components of the path. No value when neither is possible.
std::optional<std::filesystem::path> DriveRoot(const SplitPath& path, const PathContext& context);

// The host path of a board path. On POSIX each component is matched
// case-insensitively against what exists (an exact match first), the rest
// taken as given, and there is no value when the path names a drive that is
// neither mapped nor inferable. On Windows the path is the board's own.
std::optional<std::filesystem::path> LocateOnHost(std::string_view board_path,
                                                  const PathContext& context);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_BOARD_PATH_H_
