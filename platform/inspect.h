#ifndef CONNBAR_PLATFORM_INSPECT_H_
#define CONNBAR_PLATFORM_INSPECT_H_

#include <filesystem>

#include "base/file_system.h"

namespace connbar {

// What path is, not following a link, as FileSystem::Inspect answers: with
// the append-only and immutable attributes where the host can tell them
// (Linux's statx; the BSDs' and macOS's st_flags).
Result<EntryInfo> InspectHostPath(const std::filesystem::path& path);

// Whether InspectHostPath can tell the append-only and immutable attributes.
bool InspectSeesAttributes();

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_INSPECT_H_
