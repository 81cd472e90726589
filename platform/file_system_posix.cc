/*
 * Serves file requests with POSIX calls, turning a failed call's errno into a Status before
 * another call can overwrite it. An opened file is handed out as an object that owns its
 * descriptor: Close gives the descriptor up and reports the result, and the destructor closes it
 * silently if Close was never called. A new file is made under an unused name, written, synced and
 * closed, and Rename can then put it in place of an old one.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_file_system.h"
#include "platform/inspect.h"
#include "platform/posix_error.h"
#include "platform/write_all_posix.h"

namespace connbar {
namespace {

class PosixInputFile final : public InputFile {
 public:
  PosixInputFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  // A file whose reading failed is closed with nothing more to tell.
  ~PosixInputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // The size at opening stays fixed while the file grows; SizeNow asks the descriptor again.
  std::uint64_t Size() const override { return size_; }
  Result<std::uint64_t> SizeNow() override {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return LastErrnoStatus();
    return static_cast<std::uint64_t>(status.st_size);
  }

  // May give fewer bytes than asked for, and gives 0 at the end. A read interrupted by a signal
  // before any byte came is repeated.
  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) return LastErrnoStatus();
    }
  }

  Status Close() override {
    const int fd = fd_;
    // Cleared before the close, so that the destructor cannot close the same number again after
    // another open has reused it.
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0) return LastErrnoStatus();
    return Status::Ok();
  }

 private:
  int fd_;
  std::uint64_t size_;
};

class PosixWritableFile final : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  Status Write(std::string_view bytes) override { return WriteAll(fd_, bytes); }
  // Comes before Close, which gives up the descriptor, and before a Rename that must not expose
  // unwritten data after a crash.
  Status Sync() override { return ::fsync(fd_) == 0 ? Status::Ok() : LastErrnoStatus(); }
  Status Close() override {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? Status::Ok() : LastErrnoStatus();
  }
  // Sets the mode exactly, without the umask that narrows the mode given to open.
  Status SetMode(std::uint32_t mode) override {
    return ::fchmod(fd_, static_cast<mode_t>(mode)) == 0 ? Status::Ok() : LastErrnoStatus();
  }
  Status SetOwner(std::uint32_t owner, std::uint32_t group) override {
    return ::fchown(fd_, owner, group) == 0 ? Status::Ok() : LastErrnoStatus();
  }

 private:
  int fd_;
};

class PosixFileSystem final : public FileSystem {
 public:
  Result<EntryInfo> Inspect(const std::filesystem::path& path) override { return InspectHostPath(path); }

  Result<std::vector<std::string>> ListDirectory(const std::filesystem::path& directory) override {
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!listing) return LastErrnoStatus();
    std::vector<std::string> names;
    // readdir returns null both at the end and on failure; errno still 0 then means the end.
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    // Kept before closedir, which may set errno itself.
    const int error = errno;
    ::closedir(listing);
    if (error != 0) return ErrnoStatus(error);
    return names;
  }

  Result<std::unique_ptr<InputFile>> OpenInputFile(const std::filesystem::path& path) override {
    // Opened without waiting, so that a named pipe in place of a board file
    // never holds the run up; a regular file ignores the flag, so it stays.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return LastErrnoStatus();
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
      const Status failure = LastErrnoStatus();
      ::close(fd);
      return failure;
    }
    // Checked on the open descriptor, not the path, so the answer holds for the very file that
    // will be read.
    if (!S_ISREG(status.st_mode)) {
      ::close(fd);
      return Status::Failure(StatusKind::kNotRegular, "");
    }
#ifdef CONNBAR_HAVE_POSIX_FADVISE
    // The log is read once from start to end: the kernel may read ahead.
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    return std::unique_ptr<InputFile>(
        std::make_unique<PosixInputFile>(fd, static_cast<std::uint64_t>(status.st_size)));
  }

  Result<std::unique_ptr<WritableFile>> CreateExclusive(const std::filesystem::path& path) override {
    // O_EXCL refuses a name already taken, even by a dangling link. Mode 0600 keeps other users
    // out until SetMode widens it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return LastErrnoStatus();
    return std::unique_ptr<WritableFile>(std::make_unique<PosixWritableFile>(fd));
  }

  // Replaces an existing target in one step, but fails across file systems.
  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? Status::Ok() : LastErrnoStatus();
  }

  Status Remove(const std::filesystem::path& path) override {
    return ::unlink(path.c_str()) == 0 ? Status::Ok() : LastErrnoStatus();
  }

  // Root gets Ok even where no write bit is set, so the mode bits need a look of their own.
  Status MayWrite(const std::filesystem::path& path) override {
    return ::access(path.c_str(), W_OK) == 0 ? Status::Ok() : LastErrnoStatus();
  }

  std::filesystem::path HostPath(std::string_view text) override { return std::string(text); }
  std::string HostPathText(const std::filesystem::path& path) override { return path.native(); }

  HostPathRules Rules() const override { return {.native_drive_letters = false, .unicode_names = false}; }
};

}  // namespace

std::unique_ptr<FileSystem> MakeHostFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace connbar
