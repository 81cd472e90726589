// Inspect on any POSIX host: fstatat, and the append-only and immutable
// flags of st_flags where the host has them (the BSDs, macOS).

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/inspect.h"
#include "platform/posix_error.h"

namespace connbar {

Result<EntryInfo> InspectHostPath(const std::filesystem::path& path) {
  struct stat status {};
  if (::fstatat(AT_FDCWD, path.empty() ? "." : path.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return LastErrnoStatus();
  }
  EntryInfo info = PosixEntryInfo(status.st_mode, status.st_uid, status.st_gid, status.st_mtime);
#ifdef CONNBAR_HAVE_ST_FLAGS
  info.append_only = (status.st_flags & (UF_APPEND | SF_APPEND)) != 0;
  info.immutable = (status.st_flags & (UF_IMMUTABLE | SF_IMMUTABLE)) != 0;
#endif
  return info;
}

bool InspectSeesAttributes() {
#ifdef CONNBAR_HAVE_ST_FLAGS
  return true;
#else
  return false;
#endif
}

}  // namespace connbar
