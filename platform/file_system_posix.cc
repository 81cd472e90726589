#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "base/ascii.h"
#include "platform/host_file_system.h"
#include "platform/interruption.h"
#include "platform/posix_error.h"
#include "platform/temporary_charts.h"
#include "platform/write_all_posix.h"

namespace connbar {
namespace {

Status LastError() { return LastErrnoStatus(); }

// Some pause that leaves the CPU to a board still writing its record.
constexpr long kWriterPauseNanoseconds = 5'000'000;

class PosixBoardFile final : public BoardFile {
 public:
  PosixBoardFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  // A file whose reading failed is closed with nothing more to tell.
  ~PosixBoardFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::uint64_t Size() const override { return size_; }
  Result<std::uint64_t> SizeNow() override {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return LastError();
    return static_cast<std::uint64_t>(status.st_size);
  }

  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) return LastError();
    }
  }

  Status Close() override {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0) return LastError();
    return Status::Ok();
  }

  void AwaitWriter() override {
    const timespec pause{0, kWriterPauseNanoseconds};
    ::nanosleep(&pause, nullptr);
  }

 private:
  int fd_;
  std::uint64_t size_;
};

class PosixChartFile final : public ChartFile {
 public:
  PosixChartFile(std::filesystem::path target, TemporaryChart temporary, int fd)
      : target_(std::move(target)), temporary_(std::move(temporary.path)), fd_(fd),
        slot_(temporary.slot) {}

  ~PosixChartFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
    ForgetTemporaryChart(slot_);
  }

  Status Write(std::string_view bytes) override {
    return WriteAll(fd_, bytes);
  }

  Status Commit() override {
    // Every byte is on the disk before the name changes: a power loss
    // leaves the old bulletin or the new one, never an empty one.
    if (::fsync(fd_) != 0) return LastError();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return LastError();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return LastError();
    committed_ = true;
    return Status::Ok();
  }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_;
  int slot_;
  bool committed_ = false;
};

// The permission bits of a new file under the process's umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

class PosixFileSystem final : public FileSystem {
 public:

  Result<std::unique_ptr<BoardFile>> OpenBoardFile(const std::filesystem::path& path) override {
    // Opened without waiting, so that a named pipe in place of a board file
    // never holds the run up; a regular file is then read blocking.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return LastError();
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd);
      return Status::Failure(StatusKind::kNotRegular, "not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::unique_ptr<BoardFile>(
        std::make_unique<PosixBoardFile>(fd, static_cast<std::uint64_t>(status.st_size)));
  }

  Result<std::unique_ptr<ChartFile>> CreateChart(const std::filesystem::path& path) override {
    struct stat old {};
    const bool exists = ::lstat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return LastError();
    if (exists && S_ISLNK(old.st_mode)) return Status::Failure(StatusKind::kLink, "a symbolic link");
    if (exists && !S_ISREG(old.st_mode)) return Status::Failure(StatusKind::kNotRegular, "not a regular file");
    // A bulletin the sysop made read-only is left as it is, also for root,
    // whom access() would let write it.
    if (exists && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      return Status::Failure(StatusKind::kKept, "read-only (no write permission)");
    }
    if (exists && ::access(path.c_str(), W_OK) != 0) return LastError();

    const std::filesystem::path directory = path.parent_path();
    int fd = -1;
    const Result<TemporaryChart> temporary =
        CreateTemporaryChart(directory, [&](const std::filesystem::path& name) -> TemporaryCreation {
          fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
          if (fd >= 0) return {TemporaryCreation::Outcome::kCreated, Status::Ok()};
          const int error = errno;
          return {error == EEXIST ? TemporaryCreation::Outcome::kNameTaken : TemporaryCreation::Outcome::kFailed,
                  ErrnoStatus(error)};
        });
    if (!temporary.ok()) return temporary.status();
    auto chart = std::make_unique<PosixChartFile>(path, *temporary, fd);
    sweep_.Once(directory, temporary->path);
    // The board's own user must still read and replace the bulletin.
    if (::fchmod(fd, exists ? old.st_mode & 07777 : NewFileMode()) != 0) return LastError();
    if (exists && ::geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) return LastError();
    return std::unique_ptr<ChartFile>(std::move(chart));
  }

  std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& directory,
                                                 std::string_view name) override {
    const std::filesystem::path exact = directory / std::string(name);
    // Each name is looked up once a run: both board files lie in the same
    // folders, and so do both charts.
    if (const auto found = found_.find(exact); found != found_.end()) return found->second;
    return found_[exact] = LookUp(directory, name);
  }

  std::filesystem::path HostPath(std::string_view text) override { return std::string(text); }
  std::string HostPathText(const std::filesystem::path& path) override { return path.native(); }

  bool IsDirectory(const std::filesystem::path& path) override {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  }

  HostPathRules Rules() const override { return {.native_drive_letters = false}; }

 private:
  std::optional<std::filesystem::path> LookUp(const std::filesystem::path& directory, std::string_view name) {
    const std::filesystem::path exact = directory / std::string(name);
    struct stat status {};
    if (::lstat(exact.c_str(), &status) == 0) return exact;
    // The board's own files are named in capitals, and of the spellings
    // that differ only in case the capitals come first in name order: the
    // one the listing below would find, without reading the directory.
    std::string capitals(name);
    std::transform(capitals.begin(), capitals.end(), capitals.begin(), AsciiUpper);
    const std::filesystem::path upper = directory / capitals;
    if (capitals != name && ::lstat(upper.c_str(), &status) == 0) return upper;
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!listing) return std::nullopt;
    std::optional<std::string> first;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string_view entry_name = entry->d_name;
      if (SameIgnoringCase(entry_name, name) && (!first || entry_name < *first)) {
        first = std::string(entry_name);
      }
    }
    ::closedir(listing);
    if (!first) return std::nullopt;
    return directory / *first;
  }

  std::map<std::filesystem::path, std::optional<std::filesystem::path>> found_;
  StaleTemporarySweep sweep_;
};

}  // namespace

std::unique_ptr<FileSystem> MakeHostFileSystem() {
  return std::make_unique<PosixFileSystem>();
}

}  // namespace connbar
