/*
 * Turns a board path into a POSIX path by choosing a starting directory and then resolving one
 * component at a time. LocateOnHost starts at the drive's root, at "/" or at an empty relative
 * path, and MatchEntry picks each next name from what the directory holds.
 */
#include <algorithm>
#include <system_error>

#include "platform/board_path.h"

namespace connbar {
namespace {

// The entry of directory that is named name: exactly, else the first in
// name order that differs only in case, else name itself.
std::filesystem::path MatchEntry(const std::filesystem::path& directory, const std::string& name) {
  std::error_code error;
  const std::filesystem::path exact = directory / name;
  if (name == "." || name == ".." || std::filesystem::exists(exact, error)) return exact;
  // A directory that can't be listed leaves this empty, so the name is kept as given.
  std::vector<std::string> candidates;
  for (std::filesystem::directory_iterator it(directory.empty() ? "." : directory, error), end;
       !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, name)) candidates.push_back(std::move(entry));
  }
  if (candidates.empty()) return exact;
  // Taking the smallest name makes the choice independent of the order in which the directory
  // lists its entries.
  return directory / *std::min_element(candidates.begin(), candidates.end());
}

}  // namespace

std::optional<std::filesystem::path> LocateOnHost(std::string_view board_path,
                                                  const PathContext& context) {
  const SplitPath split = SplitBoardPath(board_path);
  std::filesystem::path host;
  if (split.drive) {
    auto root = DriveRoot(split, context);
    if (!root) return std::nullopt;
    host = *root;
  } else if (split.absolute) {
    host = "/";
  }
  for (const std::string& component : split.components) host = MatchEntry(host, component);
  return host;
}

}  // namespace connbar
