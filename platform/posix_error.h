#ifndef CONNBAR_PLATFORM_POSIX_ERROR_H_
#define CONNBAR_PLATFORM_POSIX_ERROR_H_

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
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

// What a POSIX stat tells of an entry, whichever call gave it: its kind,
// mode, owner and time; the attributes are the caller's to add.
inline EntryInfo PosixEntryInfo(unsigned mode, std::uint32_t owner, std::uint32_t group,
                                std::int64_t modified_seconds) {
  EntryInfo info;
  info.kind = S_ISREG(mode)   ? EntryInfo::Kind::kFile
              : S_ISDIR(mode) ? EntryInfo::Kind::kDirectory
              : S_ISLNK(mode) ? EntryInfo::Kind::kLink
                              : EntryInfo::Kind::kOther;
  info.mode = mode & 07777;
  info.has_owner = true;
  info.owner = owner;
  info.group = group;
  info.modified_seconds = modified_seconds;
  info.read_only = (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  return info;
}

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_POSIX_ERROR_H_
