#ifndef CONNBAR_BASE_FILE_SYSTEM_H_
#define CONNBAR_BASE_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"

namespace connbar {

// A board file open for reading, read once from start to end. Its size is
// taken when it is opened: what the board appends later is not part of it.
class BoardFile {
 public:
  virtual ~BoardFile() = default;
  virtual std::uint64_t Size() const = 0;
  // The size the file has now, looked up again: a board may be appending a
  // call, or the log may have been cut short.
  virtual Result<std::uint64_t> SizeNow() = 0;
  // Reads up to size bytes: the number read, 0 at the end.
  virtual Result<std::size_t> Read(char* buffer, std::size_t size) = 0;
  virtual Status Close() = 0;
  // Gives a board that is still writing the last record a moment to finish
  // it: a few milliseconds in which this process leaves the CPU.
  virtual void AwaitWriter() = 0;
};

// A chart being written: a new file of its own beside the bulletin it is to
// replace. Commit puts every byte on the disk and then the new file in the
// bulletin's place in one step, keeping the bulletin's permissions. A chart
// destroyed uncommitted is removed, and the bulletin stays as it was.
class ChartFile {
 public:
  virtual ~ChartFile() = default;
  // A failure when any byte could not be written.
  virtual Status Write(std::string_view bytes) = 0;
  // A failure when a flush, the close or the replacement failed; the
  // bulletin then stays as it was.
  virtual Status Commit() = 0;
};

// How a host names files: a value, so that a test can run the rules of
// another system through its own file system.
struct HostPathRules {
  // Whether the host knows DOS drive letters itself (Windows does); else a
  // board's drives are host directories, and a rooted path is the host's.
  bool native_drive_letters = false;
};

// The files connbar reads and writes, handed to the run by main so that tests
// can hand in their own.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // An existing regular file, opened without waiting (a named pipe or a
  // device in its place is refused).
  virtual Result<std::unique_ptr<BoardFile>> OpenBoardFile(const std::filesystem::path& path) = 0;

  // A new chart that is to replace path. An existing entry there that is no
  // regular file, or a symbolic link, is refused and left alone.
  virtual Result<std::unique_ptr<ChartFile>> CreateChart(const std::filesystem::path& path) = 0;

  // The entry of directory (the current directory when empty) called name,
  // in the spelling it has there: the exact name first, else one that
  // differs only in case. No value when there is none.
  virtual std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& directory,
                                                         std::string_view name) = 0;

  // Code-page-437 text as a name of this system (a drive mapping, a root).
  virtual std::filesystem::path HostPath(std::string_view text) = 0;
  // A name of this system as code-page-437 text, for a note to the sysop.
  virtual std::string HostPathText(const std::filesystem::path& path) = 0;

  virtual bool IsDirectory(const std::filesystem::path& path) = 0;

  // How this system names files.
  virtual HostPathRules Rules() const = 0;
};

}  // namespace connbar

#endif  // CONNBAR_BASE_FILE_SYSTEM_H_
