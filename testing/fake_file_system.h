#ifndef CONNBAR_TESTING_FAKE_FILE_SYSTEM_H_
#define CONNBAR_TESTING_FAKE_FILE_SYSTEM_H_

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/file_system.h"

namespace connbar::testing {

// Files held in memory, by path ("/board/BINLOG.PB"), with failures to
// inject: a board file whose Nth read fails, a chart whose Nth write, sync,
// close or rename fails. It does what a host's calls do and nothing more:
// connbar's own rules run above it as they do above the host's.
class FakeFileSystem final : public FileSystem {
 public:
  enum class Kind { kFile, kDirectory, kPipe, kLink };
  struct Entry {
    Kind kind = Kind::kFile;
    std::string bytes;
    EntryInfo info;  // its mode, owner, time and protections; kind follows Kind
  };

  // Adds a file, and the directories above it.
  void AddFile(const std::string& path, std::string bytes);
  void AddDirectory(const std::string& path);
  void Add(const std::string& path, Kind kind);
  // The bytes of a file; throws when there is none.
  const std::string& Bytes(const std::string& path) const;
  // Whether the log holds a line that starts with start and ends with end.
  bool Logged(const std::string& start, const std::string& end = "") const;

  std::map<std::string, Entry> entries;
  // "open P", "create T", "rename T P", "remove T", "chmod T MODE", "chown T U:G"
  std::vector<std::string> log;
  HostPathRules rules;  // POSIX rules unless a test switches them
  ProcessIdentity identity{4242, true, 1000, 0644};
  std::set<std::string> not_writable;  // paths MayWrite refuses ("Permission denied")
  int fail_read = 0;                   // read number N (from 1) of any board file fails
  std::size_t read_piece = 1 << 20;    // the most bytes one read gives
  bool fail_board_close = false;
  std::string appended_on_read;  // appended to a board file at each of its reads
  int shrink_at_read = 0;        // before read number N (from 1), the file is cut...
  std::size_t shrunk_size = 0;   // ...to this many bytes
  // At look number N (from 1) at a board file's size after it was opened,
  // the board finishes what it was writing: finished_on_look is appended.
  int finish_at_look = 0;
  std::string finished_on_look;
  int looks = 0;
  int writer_waits = 0;                                  // pauses given to a board still writing
  std::vector<std::chrono::microseconds> writer_pauses;  // and how long each was asked to be
  int fail_write = 0;                                    // write number N (from 1) to any new file fails
  bool fail_sync = false;
  bool fail_close = false;  // the close of a new file
  bool fail_rename = false;
  int taken_names = 0;                                // this many exclusive creates find the name taken
  std::string failure_reason = "Input/output error";  // the system's reason for an injected failure
  StatusKind failure_kind = StatusKind::kIo;          // and its kind
  Status InjectedFailure() const { return Status::Failure(failure_kind, failure_reason); }
  int reads = 0;
  int listings = 0;
  std::map<std::string, int> inspections;  // how often each path was looked at
  int writes = 0;
  std::set<int> registered;  // temporaries an interruption would remove, by slot

  Result<EntryInfo> Inspect(const std::filesystem::path& path) override;
  Result<std::vector<std::string>> ListDirectory(const std::filesystem::path& directory) override;
  Result<std::unique_ptr<BoardFile>> OpenBoardFile(const std::filesystem::path& path) override;
  Result<std::unique_ptr<WritableFile>> CreateExclusive(const std::filesystem::path& path) override;
  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status Remove(const std::filesystem::path& path) override;
  Status MayWrite(const std::filesystem::path& path) override;
  ProcessIdentity Identity() override { return identity; }
  void WithInterruptionsHeld(const std::function<void()>& step) override { step(); }
  Result<int> RegisterTemporary(const std::filesystem::path& path) override;
  void ReleaseTemporary(int slot) override { registered.erase(slot); }
  // Backslashes as slashes, so that the Windows rules ("C:\\") name keys too.
  std::filesystem::path HostPath(std::string_view text) override;
  std::string HostPathText(const std::filesystem::path& path) override { return path.generic_string(); }
  HostPathRules Rules() const override { return rules; }

 private:
  // What Inspect answers, without counting it: the fake's own look.
  Result<EntryInfo> Look(const std::filesystem::path& path) const;

  int next_slot_ = 0;
};

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_FAKE_FILE_SYSTEM_H_
