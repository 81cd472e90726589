#ifndef CONNBAR_PLATFORM_POSIX_ERROR_H_
#define CONNBAR_PLATFORM_POSIX_ERROR_H_

#include <cerrno>
#include <cstring>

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

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_POSIX_ERROR_H_
