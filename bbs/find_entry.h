#ifndef CONNBAR_BBS_FIND_ENTRY_H_
#define CONNBAR_BBS_FIND_ENTRY_H_

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/file_system.h"

namespace connbar {

// The name of the entry of directory (the current directory when empty)
// called name, in the spelling it has there: the exact name first, else
// the one that differs only in case and comes first in name order. No
// value when there is none; why not when the folder could not be looked
// at. Names are host text, as HostPathText shows them; case is told apart
// in ASCII only.
Result<std::optional<std::filesystem::path>> FindEntry(FileSystem& files,
                                                       const std::filesystem::path& directory,
                                                       std::string_view name);

// Ok when path is a directory or a link to one; else why not: kNotFound
// when nothing is there, kNotRegular (without words) when something else
// is, or the system's reason.
Status CheckDirectory(FileSystem& files, const std::filesystem::path& path);

}  // namespace connbar

#endif  // CONNBAR_BBS_FIND_ENTRY_H_
