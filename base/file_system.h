#ifndef CONNBAR_BASE_FILE_SYSTEM_H_
#define CONNBAR_BASE_FILE_SYSTEM_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace connbar {

// A file open for reading, read once from start to end. Its size is taken
// when it is opened: what a writer appends later is not part of it.
class InputFile {
 public:
  virtual ~InputFile() = default;
  virtual std::uint64_t Size() const = 0;
  // The size the file has now, looked up again: a writer may be appending,
  // or the file may have been cut short.
  virtual Result<std::uint64_t> SizeNow() = 0;
  // Reads up to size bytes: the number read, 0 at the end.
  virtual Result<std::size_t> Read(char* buffer, std::size_t size) = 0;
  virtual Status Close() = 0;
};

// What a path is, not following a link: what connbar's rules ask of it.
struct EntryInfo {
  enum class Kind { kFile, kDirectory, kLink, kOther };
  Kind kind = Kind::kFile;
  std::uint32_t mode = 0;  // permission bits; none known where the host has none
  bool has_owner = false;  // whether the host has owners at all
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::int64_t modified_seconds = 0;  // the file system's own clock
  bool read_only = false;             // no write bit, or the read-only attribute
  bool append_only = false;           // chattr +a, where the host has it
  bool immutable = false;             // chattr +i, where the host has it
};

// A new file of its own, being written.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // A failure when any byte could not be written.
  virtual Status Write(std::string_view bytes) = 0;
  // Every byte on the disk.
  virtual Status Sync() = 0;
  virtual Status Close() = 0;
  // Kind kNotSupported where the host has no such thing.
  virtual Status SetMode(std::uint32_t mode) = 0;
  virtual Status SetOwner(std::uint32_t owner, std::uint32_t group) = 0;
};

// How a host names files: a value, so that a test can run the rules of
// another system through its own file system.
struct HostPathRules {
  // Whether the host knows DOS drive letters itself (Windows does); else a
  // board's drives are host directories, and a rooted path is the host's.
  bool native_drive_letters = false;
  // Whether the host's names are Unicode (Windows): a board's
  // code-page-437 path is made host text before it names a host file.
  // Else the board's bytes are the host's.
  bool unicode_names = false;
};

// The files connbar reads and writes, as the host's own calls do them,
// handed to the run by main so that tests can hand in their own. What
// connbar decides (which bulletin may be replaced, the temporary's name,
// finding a name without case) is decided above it.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What path is, not following a link; kNotFound when there is nothing.
  virtual Result<EntryInfo> Inspect(const std::filesystem::path& path) = 0;
  // The names in a folder (the current one when empty), "." and ".." left
  // out, as HostPathText shows them.
  virtual Result<std::vector<std::string>> ListDirectory(const std::filesystem::path& directory) = 0;

  // An existing regular file, opened without waiting; anything else in its
  // place (a named pipe, a device) is kind kNotRegular, without words.
  virtual Result<std::unique_ptr<InputFile>> OpenInputFile(const std::filesystem::path& path) = 0;

  // A file made new, for this process alone to read and write; kExists
  // when the name is taken.
  virtual Result<std::unique_ptr<WritableFile>> CreateExclusive(const std::filesystem::path& path) = 0;
  // Puts from in to's place in one step, replacing what stood there.
  virtual Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual Status Remove(const std::filesystem::path& path) = 0;
  // Whether this process may write the file at path (Ok), or why not.
  virtual Status MayWrite(const std::filesystem::path& path) = 0;

  // Host text as a name of this system (a drive mapping, a root, a file the
  // command line names): on POSIX the bytes as they are, on Windows UTF-8
  // made UTF-16. A board's code-page-437 path becomes host text above the
  // seam, once.
  virtual std::filesystem::path HostPath(std::string_view text) = 0;
  // A name of this system as host text, for a note to the sysop.
  virtual std::string HostPathText(const std::filesystem::path& path) = 0;

  // How this system names files.
  virtual HostPathRules Rules() const = 0;
};

}  // namespace connbar

#endif  // CONNBAR_BASE_FILE_SYSTEM_H_
