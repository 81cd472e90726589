#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/byte_stream.h"

namespace connbar {
namespace {

// Shared by the read, write and close functions of one open file, so that
// the descriptor is closed exactly once.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Opened without waiting, so that a named pipe in place of a board file or a
// chart never holds the run up; files are then read and written blocking.
int OpenWithoutWaiting(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::function<bool()> CloseFunction(std::shared_ptr<Descriptor> descriptor) {
  return [descriptor] {
    const int fd = descriptor->fd;
    descriptor->fd = -1;
    return fd < 0 || ::close(fd) == 0;
  };
}

}  // namespace

std::optional<ByteSource> OpenForReading(const std::filesystem::path& path) {
  const int fd = OpenWithoutWaiting(path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  auto descriptor = std::shared_ptr<Descriptor>(new Descriptor{fd});
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  ByteSource source;
  source.read = [descriptor](char* buffer, std::size_t size) -> std::ptrdiff_t {
    for (;;) {
      const ssize_t got = ::read(descriptor->fd, buffer, size);
      if (got >= 0 || errno != EINTR) return got;
    }
  };
  source.close = CloseFunction(descriptor);
  return source;
}

std::optional<ByteSink> CreateForWriting(const std::filesystem::path& path) {
  const int fd = OpenWithoutWaiting(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) return std::nullopt;
  auto descriptor = std::shared_ptr<Descriptor>(new Descriptor{fd});
  ByteSink sink;
  sink.write = [descriptor](const char* bytes, std::size_t size) {
    while (size > 0) {
      const ssize_t put = ::write(descriptor->fd, bytes, size);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      bytes += put;
      size -= static_cast<std::size_t>(put);
    }
    return true;
  };
  sink.close = CloseFunction(descriptor);
  return sink;
}

}  // namespace connbar
