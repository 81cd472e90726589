/*
 * Parses a board path into a drive letter and components, and works out which host directory a
 * drive letter stands for. SplitBoardPath feeds DriveRoot, which looks in the PathContext that
 * MakePathContext filled from the environment. Without a mapping it splits the system directory
 * the same way and compares the two lists of components.
 */
#include "platform/board_path.h"

#include <algorithm>
#include <cctype>

namespace connbar {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

PathContext MakePathContext(std::string system_dir, const EnvironmentLookup& environment) {
  PathContext context;
  context.system_dir = std::move(system_dir);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    auto root = environment(std::string("CONNBAR_DRIVE_") + letter);
    // A variable set to an empty string counts as unset, so inference stays possible for that
    // letter.
    if (root && !root->empty()) context.drive_roots[letter - 'A'] = std::move(root);
  }
  return context;
}

SplitPath SplitBoardPath(std::string_view path) {
  SplitPath split;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    // Upper case here is what lets DriveRoot index drive_roots with letter - 'A'.
    split.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    path.remove_prefix(2);
    split.absolute = true;  // a drive-relative path is taken from the drive's root
  } else {
    split.absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
  }
  std::string component;
  for (const char c : path) {
    if (c == '\\' || c == '/') {
      if (!component.empty()) split.components.push_back(std::move(component));
      component.clear();
    } else {
      component += c;
    }
  }
  if (!component.empty()) split.components.push_back(std::move(component));
  return split;
}

std::optional<std::filesystem::path> DriveRoot(const SplitPath& path, const PathContext& context) {
  if (!path.drive) return std::nullopt;
  if (const auto& mapped = context.drive_roots[*path.drive - 'A']) return *mapped;
  const SplitPath system = SplitBoardPath(context.system_dir);
  // A system directory that itself has a drive letter names no host directory to infer from.
  if (system.drive) return std::nullopt;
  const auto& host = system.components;
  const auto& dos = path.components;
  // The longest overlap wins. With /srv/dos/pb and C:\PB\TXTFILES, shared 2 compares dos, pb with
  // PB, TXTFILES and fails; shared 1 matches pb with PB, and the root is what precedes it,
  // /srv/dos.
  for (std::size_t shared = std::min(host.size(), dos.size()); shared > 0; --shared) {
    const bool match = std::equal(host.end() - shared, host.end(), dos.begin(),
                                  [](const std::string& a, const std::string& b) {
                                    return SameIgnoringCase(a, b);
                                  });
    if (!match) continue;
    std::filesystem::path root = system.absolute ? "/" : "";
    for (auto it = host.begin(); it != host.end() - shared; ++it) root /= *it;
    // A relative system directory matched in full leaves nothing in front, which means the current
    // directory.
    return root.empty() ? std::filesystem::path(".") : root;
  }
  return std::nullopt;
}

}  // namespace connbar
