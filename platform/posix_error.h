#ifndef CONNBAR_PLATFORM_POSIX_ERROR_H_
#define CONNBAR_PLATFORM_POSIX_ERROR_H_

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "base/file_system.h"
#include "base/status.h"

namespace connbar {

// A failed call's errno as a Status: its kind and the system's words.
inline Status ErrnoStatus(int error) {
  StatusKind kind = StatusKind::kIo;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      kind = StatusKind::kNotFound;
      break;
    case EACCES:
    case EPERM:
      kind = StatusKind::kNoAccess;
      break;
    case EROFS:
      kind = StatusKind::kReadOnlyFs;
      break;
    case ENOSPC:
    case EDQUOT:
      kind = StatusKind::kNoSpace;
      break;
    case EPIPE:
      kind = StatusKind::kClosed;
      break;
    case EFBIG:
      kind = StatusKind::kTooLarge;
      break;
    case EEXIST:
      kind = StatusKind::kExists;
      break;
    case ELOOP:
      kind = StatusKind::kLink;
      break;
    default:
      break;
  }
  return Status::Failure(kind, std::strerror(error));
}

// The Status of the call that just failed; errno is taken before anything
// else can change it.
inline Status LastErrnoStatus() { return ErrnoStatus(errno); }

// The kind of entry a file mode names.
inline EntryInfo::Kind EntryKindOfMode(unsigned mode) {
  if (S_ISREG(mode)) return EntryInfo::Kind::kFile;
  if (S_ISDIR(mode)) return EntryInfo::Kind::kDirectory;
  if (S_ISLNK(mode)) return EntryInfo::Kind::kLink;
  return EntryInfo::Kind::kOther;
}

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_POSIX_ERROR_H_
