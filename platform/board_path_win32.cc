#include "platform/board_path.h"
#include "platform/cp437.h"

namespace connbar {

// Windows names are matched without case and know drive letters itself.
std::optional<std::filesystem::path> LocateOnHost(std::string_view board_path, const PathContext&) {
  return std::filesystem::path(Cp437ToWide(board_path));
}

}  // namespace connbar
