#include "bbs/board_path.h"

#include "base/ascii.h"
#include "base/host_text.h"
#include "bbs/find_entry.h"

namespace connbar {
namespace {

// No host path is longer; below it no entry is looked up any more.
constexpr std::size_t kLongestHostPath = 4096;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The host folder CONNBAR_DRIVE_X maps a drive to, or why it names none.
Placed<std::filesystem::path> MappedRoot(char letter, const BoardPaths& paths, FileSystem& files) {
  const std::optional<std::string>& mapping = paths.drive_mappings[letter - 'A'];
  NotPlaced not_placed;
  not_placed.drive = letter;
  not_placed.why = NotPlaced::Why::kDriveNotMapped;
  if (!mapping) return not_placed;
  std::filesystem::path root = files.HostPath(*mapping);
  Status directory = CheckDirectory(files, root);
  if (directory.ok()) return root;
  not_placed.why = NotPlaced::Why::kMappingUnusable;
  not_placed.mapping = *mapping;
  not_placed.mapping_failure = std::move(directory);
  return not_placed;
}

// The host directory of the drive that a board path starts on, inferred from
// a host system directory whose last components are the board path's first.
std::optional<std::filesystem::path> InferredRoot(const std::vector<std::string>& board,
                                                  const BoardPaths& paths, FileSystem& files) {
  const SplitPath system = SplitBoardPath(paths.system_dir);
  // A DOS-path PROBOARD names no host folder but on a host with drive
  // letters of its own (DOSBox on Windows: PROBOARD=C:\EMU\PB).
  if (system.drive && !paths.rules.native_drive_letters) return std::nullopt;
  const std::size_t shared = ComponentOverlap(system.components, board);
  if (shared == 0) return std::nullopt;
  const char separator = paths.rules.native_drive_letters ? '\\' : '/';
  std::string root = system.drive ? std::string(1, *system.drive) + ":" : "";
  if (system.rooted) root += separator;
  for (std::size_t i = 0; i + shared < system.components.size(); ++i) {
    if (i > 0) root += separator;
    root += system.components[i];
  }
  return files.HostPath(root.empty() ? "." : root);
}

// The host folder of a board drive, on every host in one order: the drive
// mapped by CONNBAR_DRIVE_X, else the one inferred from PROBOARD, else the
// drive as the host has it (a native board, where the two are the same).
// Why none, when none is: the mapping's.
Placed<std::filesystem::path> DriveRoot(char letter, const std::vector<std::string>& board,
                                        const BoardPaths& paths, FileSystem& files) {
  Placed<std::filesystem::path> mapped = MappedRoot(letter, paths, files);
  if (std::holds_alternative<std::filesystem::path>(mapped)) return mapped;
  if (auto inferred = InferredRoot(board, paths, files)) return std::move(*inferred);
  if (paths.rules.native_drive_letters) return files.HostPath(std::string(1, letter) + ":\\");
  return mapped;
}

std::optional<std::filesystem::path> PlacedOrNone(Placed<std::filesystem::path> placed) {
  if (auto* path = std::get_if<std::filesystem::path>(&placed)) return std::move(*path);
  return std::nullopt;
}

bool StartsWithComponents(const SplitPath& path, const SplitPath& start) {
  if (path.rooted != start.rooted || path.components.size() < start.components.size()) return false;
  for (std::size_t i = 0; i < start.components.size(); ++i) {
    if (!SameIgnoringCase(path.components[i], start.components[i])) return false;
  }
  return true;
}

// The root of the board's own drive: that of a DOS-path PROBOARD, else the
// mapped drive that holds the system directory, else the inferred one.
std::optional<std::filesystem::path> BoardDriveRoot(const std::vector<std::string>& board,
                                                    const BoardPaths& paths, FileSystem& files) {
  const SplitPath system = SplitBoardPath(paths.system_dir);
  if (system.drive) return PlacedOrNone(DriveRoot(*system.drive, board, paths, files));
  if (paths.rules.native_drive_letters) return files.HostPath("\\");
  std::optional<std::filesystem::path> holder;
  std::size_t holder_depth = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<std::string>& mapping = paths.drive_mappings[letter - 'A'];
    if (!mapping) continue;
    const SplitPath root = SplitBoardPath(*mapping);
    if (root.drive || !StartsWithComponents(system, root)) continue;
    if (holder && root.components.size() <= holder_depth) continue;
    if (auto mapped = PlacedOrNone(MappedRoot(letter, paths, files))) {
      holder = std::move(mapped);
      holder_depth = root.components.size();
    }
  }
  if (holder) return holder;
  return InferredRoot(board, paths, files);
}

// A host path, and whether each of its names was found.
struct Walked {
  std::filesystem::path host;
  bool found = true;
};

// Each component as the file system spells it, as long as it finds one;
// below a name that does not exist nothing does, and the rest is as given.
Walked Walk(std::filesystem::path host, const std::vector<std::string>& components, BoardPaths& paths,
            FileSystem& files) {
  bool looking = true;
  for (const std::string& component : components) {
    if (looking && host.native().size() < kLongestHostPath) {
      // A folder that cannot be looked at is taken as given: opening the
      // file then tells why it cannot be had.
      const std::filesystem::path asked = host / files.HostPath(component);
      auto known = paths.found.find(asked);
      if (known == paths.found.end()) {
        Result<std::optional<std::filesystem::path>> entry = FindEntry(files, host, component);
        std::optional<std::filesystem::path> spelled;
        if (entry.ok() && *entry) spelled = host / **entry;
        known = paths.found.emplace(asked, std::move(spelled)).first;
      }
      if (known->second) {
        host = *known->second;
        continue;
      }
    }
    looking = false;
    host /= files.HostPath(component);
  }
  return {std::move(host), looking};
}

std::filesystem::path HostRoot(const BoardPaths& paths, FileSystem& files) {
  return files.HostPath(paths.rules.native_drive_letters ? "\\" : "/");
}

}  // namespace

BoardPaths MakeBoardPaths(std::string system_dir, DriveMappings drive_mappings, HostPathRules rules) {
  BoardPaths paths;
  paths.system_dir = std::move(system_dir);
  paths.drive_mappings = std::move(drive_mappings);
  paths.rules = rules;
  return paths;
}

SplitPath SplitBoardPath(std::string_view path) {
  SplitPath split;
  if (path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0])) {
    split.drive = AsciiUpper(path[0]);
    path.remove_prefix(2);
    split.rooted = true;  // a drive-relative path is taken from the drive's root
  } else {
    split.rooted = !path.empty() && IsSeparator(path[0]);
    split.network = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) continue;
    if (i > start) split.components.emplace_back(path.substr(start, i - start));
    start = i + 1;
  }
  return split;
}

std::size_t ComponentOverlap(const std::vector<std::string>& host, const std::vector<std::string>& board) {
  if (board.empty()) return 0;
  // Knuth-Morris-Pratt over components: one pass over each list.
  std::vector<std::size_t> fallback(board.size(), 0);
  for (std::size_t i = 1, matched = 0; i < board.size(); ++i) {
    while (matched > 0 && !SameIgnoringCase(board[i], board[matched])) {
      matched = fallback[matched - 1];
    }
    if (SameIgnoringCase(board[i], board[matched])) ++matched;
    fallback[i] = matched;
  }
  std::size_t matched = 0;
  for (const std::string& component : host) {
    if (matched == board.size()) matched = fallback[matched - 1];
    while (matched > 0 && !SameIgnoringCase(component, board[matched])) {
      matched = fallback[matched - 1];
    }
    if (SameIgnoringCase(component, board[matched])) ++matched;
  }
  return matched;
}

namespace {

// A split path from the root it starts at: its drive's, the one a rooted
// path without a drive is taken from, or the current directory.
template <typename RootedRoot>
Placed<Walked> Locate(const SplitPath& split, BoardPaths& paths, FileSystem& files,
                      const RootedRoot& rooted_root) {
  std::filesystem::path root;
  if (split.drive) {
    Placed<std::filesystem::path> drive = DriveRoot(*split.drive, split.components, paths, files);
    if (auto* not_placed = std::get_if<NotPlaced>(&drive)) return std::move(*not_placed);
    root = std::move(std::get<std::filesystem::path>(drive));
  } else if (split.rooted) {
    root = rooted_root();
  }
  return Walk(std::move(root), split.components, paths, files);
}

}  // namespace

Placed<std::filesystem::path> LocateBoardFile(std::string_view name, BoardPaths& paths, FileSystem& files) {
  const SplitPath split = SplitBoardPath(name);
  // On a host with drive letters of its own PROBOARD is a host path, even
  // while the board's own drives are mapped (DOSBox: PROBOARD=C:\EMU\PB,
  // CONNBAR_DRIVE_C=C:\EMU).
  if (split.drive && paths.rules.native_drive_letters) {
    return Walk(files.HostPath(std::string(1, *split.drive) + ":\\"), split.components, paths, files).host;
  }
  Placed<Walked> walked = Locate(split, paths, files, [&] { return HostRoot(paths, files); });
  if (auto* not_placed = std::get_if<NotPlaced>(&walked)) return std::move(*not_placed);
  return std::move(std::get<Walked>(walked).host);
}

Placed<ChartFolder> LocateChartFolder(std::string_view board_prefix, BoardPaths& paths, FileSystem& files) {
  const std::string prefix = paths.rules.unicode_names ? BoardTextAsHost(board_prefix, HostEncoding::kUtf8)
                                                       : std::string(board_prefix);
  // The folder is what comes before the last separator (or the drive);
  // the rest starts each chart's name.
  std::size_t name_start = prefix.find_last_of("\\/");
  name_start = name_start == std::string::npos ? 0 : name_start + 1;
  if (name_start == 0 && prefix.size() >= 2 && prefix[1] == ':') name_start = 2;
  const SplitPath split = SplitBoardPath(std::string_view(prefix).substr(0, name_start));
  if (split.network) return NotPlaced{};
  Placed<Walked> walked = Locate(split, paths, files, [&] {
    return BoardDriveRoot(split.components, paths, files).value_or(HostRoot(paths, files));
  });
  if (auto* not_placed = std::get_if<NotPlaced>(&walked)) return std::move(*not_placed);
  Walked& folder = std::get<Walked>(walked);
  return ChartFolder{std::move(folder.host), prefix.substr(name_start), folder.found};
}

ChartPlace ChartPlaceIn(const ChartFolder& folder, std::string_view file_name, FileSystem& files) {
  const std::string name = folder.name_prefix + std::string(file_name);
  if (folder.found && folder.host.native().size() < kLongestHostPath) {
    // A folder that cannot be looked at is taken as given: creating the
    // chart then tells why it cannot be had.
    if (Result<std::optional<std::filesystem::path>> entry = FindEntry(files, folder.host, name);
        entry.ok() && *entry) {
      return {folder.host, **entry};
    }
  }
  return {folder.host, files.HostPath(name)};
}

}  // namespace connbar
