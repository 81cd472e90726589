#ifndef CONNBAR_PLATFORM_WRITE_ALL_POSIX_H_
#define CONNBAR_PLATFORM_WRITE_ALL_POSIX_H_

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/posix_error.h"

namespace connbar {

// Writes every byte to fd, again after an interrupted or partial write; a
// failed write gives the system's reason.
inline Status WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return LastErrnoStatus();
    if (put == 0) return ErrnoStatus(EIO);  // nothing written and no reason given
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return Status::Ok();
}

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_WRITE_ALL_POSIX_H_
