#ifndef CONNBAR_TESTING_FAKE_FILE_SYSTEM_H_
#define CONNBAR_TESTING_FAKE_FILE_SYSTEM_H_

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/file_system.h"

namespace connbar::testing {

// Files held in memory, by path ("/board/BINLOG.PB"), and a board that
// writes while they are read: a log appended to, cut, or finishing its
// last record, reads that give fewer bytes than asked. It does what a
// host's calls do and nothing more: connbar's own rules run above it as
// they do above the host's. Failures are injected around it
// (FaultyFileSystem), as around the host's.
class FakeFileSystem final : public FileSystem {
 public:
  enum class Kind { kFile, kDirectory, kPipe, kLink };
  struct Entry {
    Kind kind = Kind::kFile;
    std::string bytes;
    EntryInfo info;      // its mode, owner, time and protections; kind follows Kind
    std::string target;  // a link's: the path it leads to, followed through "link/."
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
  HostPathRules rules;                 // POSIX rules unless a test switches them
  std::set<std::string> not_writable;  // paths MayWrite refuses ("Permission denied")
  std::size_t read_piece = 1 << 20;    // the most bytes one read gives
  bool list_backwards = false;         // a folder lists its names in reverse name order
  std::int64_t clock_seconds = 0;      // the file system's clock: when a new file is written
  std::string appended_on_read;        // appended to a board file at each of its reads
  int shrink_at_read = 0;              // before read number N (from 1), the file is cut...
  std::size_t shrunk_size = 0;         // ...to this many bytes
  // At look number N (from 1) at a board file's size after it was opened,
  // the board finishes what it was writing: finished_on_look is appended.
  int finish_at_look = 0;
  std::string finished_on_look;
  int looks = 0;
  int writer_waits = 0;  // pauses given to a board still writing (RecordedPause)
  std::vector<std::chrono::microseconds> writer_pauses;  // and how long each was asked to be
  int reads = 0;
  int listings = 0;
  std::map<std::string, int> inspections;  // how often each path was looked at

  Result<EntryInfo> Inspect(const std::filesystem::path& path) override;
  Result<std::vector<std::string>> ListDirectory(const std::filesystem::path& directory) override;
  Result<std::unique_ptr<InputFile>> OpenInputFile(const std::filesystem::path& path) override;
  Result<std::unique_ptr<WritableFile>> CreateExclusive(const std::filesystem::path& path) override;
  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status Remove(const std::filesystem::path& path) override;
  Status MayWrite(const std::filesystem::path& path) override;
  // Backslashes as slashes, so that the Windows rules ("C:\\") name keys too.
  std::filesystem::path HostPath(std::string_view text) override;
  std::string HostPathText(const std::filesystem::path& path) override { return path.generic_string(); }
  HostPathRules Rules() const override { return rules; }

 private:
  // What Inspect answers, without counting it: the fake's own look.
  Result<EntryInfo> Look(const std::filesystem::path& path) const;
};

// A pause that takes no time, counted in files' writer_waits and
// writer_pauses: what the reader gives a board still writing.
Pause RecordedPause(FakeFileSystem& files);

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_FAKE_FILE_SYSTEM_H_
