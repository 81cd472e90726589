// Inspect on Linux: statx tells the append-only and immutable attributes
// without opening the file.

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/inspect.h"
#include "platform/posix_error.h"

namespace connbar {

Result<EntryInfo> InspectHostPath(const std::filesystem::path& path) {
  struct statx status {};
  if (::statx(AT_FDCWD, path.empty() ? "." : path.c_str(), AT_SYMLINK_NOFOLLOW,
              STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_MTIME, &status) != 0) {
    return LastErrnoStatus();
  }
  EntryInfo info = PosixEntryInfo(status.stx_mode, status.stx_uid, status.stx_gid, status.stx_mtime.tv_sec);
  info.append_only = (status.stx_attributes & STATX_ATTR_APPEND) != 0;
  info.immutable = (status.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
  return info;
}

bool InspectSeesAttributes() { return true; }

}  // namespace connbar
