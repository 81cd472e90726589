#ifndef CONNBAR_TESTING_FAKE_FILE_SYSTEM_H_
#define CONNBAR_TESTING_FAKE_FILE_SYSTEM_H_

#include <map>
#include <string>
#include <vector>

#include "base/file_system.h"

namespace connbar::testing {

// Files held in memory, by path ("/board/BINLOG.PB"), with failures to
// inject: a board file whose Nth read fails, a chart whose Nth write or
// whose commit fails. A chart reaches its path only when it is committed.
class FakeFileSystem final : public FileSystem {
 public:
  enum class Kind { kFile, kDirectory, kPipe, kLink };
  struct Entry {
    Kind kind = Kind::kFile;
    std::string bytes;
  };

  // Adds a file, and the directories above it.
  void AddFile(const std::string& path, std::string bytes);
  void AddDirectory(const std::string& path);
  void Add(const std::string& path, Kind kind);
  // The bytes of a file; throws when there is none.
  const std::string& Bytes(const std::string& path) const;

  std::map<std::string, Entry> entries;
  std::vector<std::string> log;  // "open P", "create P", "commit P", "discard P"
  HostPathRules rules;           // POSIX rules unless a test switches them
  int fail_read = 0;             // read number N (from 1) of any board file fails
  std::size_t read_piece = 1 << 20;  // the most bytes one read gives
  bool fail_board_close = false;
  std::string appended_on_read;  // appended to a board file at each of its reads
  int shrink_at_read = 0;        // before read number N (from 1), the file is cut...
  std::size_t shrunk_size = 0;   // ...to this many bytes
  // At look number N (from 1) at a board file's size after it was opened,
  // the board finishes what it was writing: finished_on_look is appended.
  int finish_at_look = 0;
  std::string finished_on_look;
  int looks = 0;
  int writer_waits = 0;          // pauses given to a board still writing
  int fail_write = 0;            // write number N (from 1) to any chart fails
  bool fail_commit = false;
  std::string failure_reason = "Input/output error";  // the system's reason for an injected failure
  StatusKind failure_kind = StatusKind::kIo;          // and its kind
  Status InjectedFailure() const { return Status::Failure(failure_kind, failure_reason); }
  int reads = 0;
  int lookups = 0;
  int writes = 0;

  Result<std::unique_ptr<BoardFile>> OpenBoardFile(const std::filesystem::path& path) override;
  Result<std::unique_ptr<ChartFile>> CreateChart(const std::filesystem::path& path) override;
  std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& directory,
                                                 std::string_view name) override;
  // Backslashes as slashes, so that the Windows rules ("C:\\") name keys too.
  std::filesystem::path HostPath(std::string_view text) override;
  std::string HostPathText(const std::filesystem::path& path) override { return path.generic_string(); }
  bool IsDirectory(const std::filesystem::path& path) override;
  HostPathRules Rules() const override { return rules; }
};

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_FAKE_FILE_SYSTEM_H_
