#ifndef CONNBAR_PLATFORM_WRITE_ALL_POSIX_H_
#define CONNBAR_PLATFORM_WRITE_ALL_POSIX_H_

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace connbar {

// Writes every byte to fd, again after an interrupted or partial write;
// returns false when a write failed, with errno saying why.
inline bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put == 0) errno = EIO;  // nothing written and no reason given
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_WRITE_ALL_POSIX_H_
