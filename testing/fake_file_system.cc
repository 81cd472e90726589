/*
 * A file system held in memory for tests: entries maps a path to its kind, bytes and info, and the
 * open files work on those entries directly. Lookups reduce a path with Key, so a folder and the
 * same folder with "/." share an entry. Tests set public fields to make a file grow, shrink or
 * arrive in pieces at a chosen call, and read back the counters and the log of operations to see
 * what the code under test did and in which order.
 */
#include "testing/fake_file_system.h"

#include <algorithm>
#include <stdexcept>

namespace connbar::testing {
namespace {

// A path as a key: "/board/." is the folder itself, as a host takes it.
std::string Key(const std::filesystem::path& path) {
  // Repeated endings go too: "/board/./." becomes "/board". The size limit leaves "/." as it is,
  // which Look takes for the root.
  std::string key = path.generic_string();
  while (key.size() > 2 && key.ends_with("/.")) key.resize(key.size() - 2);
  return key;
}

Status NotFound() { return Status::Failure(StatusKind::kNotFound, "No such file or directory"); }

EntryInfo::Kind InfoKind(FakeFileSystem::Kind kind) {
  switch (kind) {
    case FakeFileSystem::Kind::kFile:
      return EntryInfo::Kind::kFile;
    case FakeFileSystem::Kind::kDirectory:
      return EntryInfo::Kind::kDirectory;
    case FakeFileSystem::Kind::kLink:
      return EntryInfo::Kind::kLink;
    case FakeFileSystem::Kind::kPipe:
      break;
  }
  return EntryInfo::Kind::kOther;
}

// Reads the entry's own bytes by reference, so changes made to them after opening show in Read and
// SizeNow, while Size keeps the length at opening. The entry must stay in place as long as the
// reader is used.
class FakeInputFile final : public InputFile {
 public:
  FakeInputFile(FakeFileSystem& files, std::string& bytes)
      : files_(files), bytes_(bytes), size_(bytes.size()) {}

  std::uint64_t Size() const override { return size_; }
  Result<std::uint64_t> SizeNow() override {
    // Looks are counted from 1 over all readers of this file system, so the growth happens once,
    // before the size is given.
    if (++files_.looks == files_.finish_at_look) bytes_ += files_.finished_on_look;
    return std::uint64_t{bytes_.size()};
  }

  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    if (++files_.reads == files_.shrink_at_read) bytes_.resize(files_.shrunk_size);
    // After a shrink the position can lie beyond the end; the subtraction below would then wrap
    // around and copy would throw.
    if (position_ > bytes_.size()) return 0;
    // read_piece caps a single read, so a caller asking for more gets a short read and has to go
    // on. The count is fixed before the append below, so new bytes are seen by a later read at the
    // earliest.
    const std::size_t n = std::min({size, files_.read_piece, bytes_.size() - position_});
    bytes_.copy(buffer, n, position_);
    position_ += n;
    bytes_ += files_.appended_on_read;  // the board logs another call meanwhile
    return n;
  }

  Status Close() override { return Status::Ok(); }

 private:
  FakeFileSystem& files_;
  std::string& bytes_;
  std::uint64_t size_;
  std::size_t position_ = 0;
};

// Finds its entry by key at each call instead of holding a reference, so the entry may be renamed
// or removed while the file is open. A write that no longer finds the key changes nothing and
// still returns Ok.
class FakeWritableFile final : public WritableFile {
 public:
  FakeWritableFile(FakeFileSystem& files, std::string key) : files_(files), key_(std::move(key)) {}

  Status Write(std::string_view bytes) override {
    const auto it = files_.entries.find(key_);
    if (it != files_.entries.end()) it->second.bytes += bytes;
    return Status::Ok();
  }
  Status Sync() override { return Status::Ok(); }
  Status Close() override { return Status::Ok(); }
  Status SetMode(std::uint32_t mode) override {
    // The mode is logged in decimal: 0644 appears as 420.
    files_.log.push_back("chmod " + key_ + " " + std::to_string(mode));
    if (const auto it = files_.entries.find(key_); it != files_.entries.end()) it->second.info.mode = mode;
    return Status::Ok();
  }
  Status SetOwner(std::uint32_t owner, std::uint32_t group) override {
    files_.log.push_back("chown " + key_ + " " + std::to_string(owner) + ":" + std::to_string(group));
    return Status::Ok();
  }

 private:
  FakeFileSystem& files_;
  std::string key_;
};

}  // namespace

// Adds the missing folders above the path by calling itself through AddDirectory: "/a/b/c" brings
// "/a/b" and then "/a", and the root or an empty parent ends it. The path becomes the key as it
// stands, without Key. Adding an existing path keeps its bytes and any mode already set.
void FakeFileSystem::Add(const std::string& path, Kind kind) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A folder that is a link already stays one.
  const auto above = entries.find(Key(parent));
  const bool linked = above != entries.end() && above->second.kind == Kind::kLink;
  if (!parent.empty() && parent != parent.root_path() && !linked) AddDirectory(Key(parent));
  Entry& entry = entries[path];
  entry.kind = kind;
  entry.info.kind = InfoKind(kind);
  if (entry.info.mode == 0) entry.info.mode = kind == Kind::kDirectory ? 0755 : 0644;
  entry.info.has_owner = true;
}

void FakeFileSystem::AddFile(const std::string& path, std::string bytes) {
  Add(path, Kind::kFile);
  entries[path].bytes = std::move(bytes);
}

void FakeFileSystem::AddDirectory(const std::string& path) { Add(path, Kind::kDirectory); }

const std::string& FakeFileSystem::Bytes(const std::string& path) const {
  const auto it = entries.find(path);
  if (it == entries.end() || it->second.kind != Kind::kFile) throw std::runtime_error("no file " + path);
  return it->second.bytes;
}

bool FakeFileSystem::Logged(const std::string& start, const std::string& end) const {
  return std::any_of(log.begin(), log.end(),
                     [&](const std::string& line) { return line.starts_with(start) && line.ends_with(end); });
}

// Only this call is counted. ListDirectory and CreateExclusive use Look, so their own checks do
// not disturb the counts a test compares.
Result<EntryInfo> FakeFileSystem::Inspect(const std::filesystem::path& path) {
  ++inspections[Key(path)];
  return Look(path);
}

Result<EntryInfo> FakeFileSystem::Look(const std::filesystem::path& path) const {
  const std::string key = Key(path);
  // The root and the current directory exist without an entry.
  if (key == "/" || key == "/." || key.empty() || key == ".") return EntryInfo{EntryInfo::Kind::kDirectory};
  const auto it = entries.find(key);
  if (it == entries.end()) return NotFound();
  // "link/." is what the link leads to, as a host resolves it.
  const bool through = path.generic_string().ends_with("/.");
  // The "." is appended again so that a link leading to another link is followed as well. Without
  // the "/." ending, the caller gets the info of the link itself.
  if (through && it->second.kind == Kind::kLink && !it->second.target.empty())
    return Look(std::filesystem::path(it->second.target) / ".");
  return it->second.info;
}

Result<std::vector<std::string>> FakeFileSystem::ListDirectory(const std::filesystem::path& directory) {
  ++listings;
  const Result<EntryInfo> folder = Look(directory);
  if (!folder.ok()) return folder.status();
  if (folder->kind != EntryInfo::Kind::kDirectory)
    return Status::Failure(StatusKind::kNotFound, "Not a directory");
  std::vector<std::string> names;
  const std::string parent = Key(directory);
  // Scans all entries and keeps the direct children of the path asked for. When that path is a
  // link, the names are those stored under the link's own path, not under its target.
  for (const auto& [key, entry] : entries) {
    const std::filesystem::path candidate(key);
    if (Key(candidate.parent_path()) == parent) names.push_back(candidate.filename().generic_string());
  }
  if (list_backwards) std::reverse(names.begin(), names.end());
  return names;
}

Result<std::unique_ptr<InputFile>> FakeFileSystem::OpenInputFile(const std::filesystem::path& path) {
  // Logged before the lookup, so failed attempts show too; create, rename and remove are logged
  // only when they succeed.
  log.push_back("open " + Key(path));
  const auto it = entries.find(Key(path));
  if (it == entries.end()) return NotFound();
  if (it->second.kind != Kind::kFile) return Status::Failure(StatusKind::kNotRegular, "");
  return std::unique_ptr<InputFile>(std::make_unique<FakeInputFile>(*this, it->second.bytes));
}

Result<std::unique_ptr<WritableFile>> FakeFileSystem::CreateExclusive(const std::filesystem::path& path) {
  const std::string key = Key(path);
  // The folder, a link to one followed, as a host's create does.
  const Result<EntryInfo> folder = Look(path.parent_path() / ".");
  if (!folder.ok() || folder->kind != EntryInfo::Kind::kDirectory) return NotFound();
  if (entries.contains(key)) return Status::Failure(StatusKind::kExists, "File exists");
  log.push_back("create " + key);
  AddFile(key, "");
  // AddFile has just given the new entry 0644, so the private mode is set after it.
  entries[key].info.mode = 0600;
  entries[key].info.modified_seconds = clock_seconds;
  return std::unique_ptr<WritableFile>(std::make_unique<FakeWritableFile>(*this, key));
}

Status FakeFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  const auto it = entries.find(Key(from));
  if (it == entries.end()) return NotFound();
  // The entry is taken out before the target is written, so renaming a path to itself keeps it. An
  // entry already at the target is replaced. Only this one entry moves: those below a folder keep
  // their old keys.
  Entry moved = std::move(it->second);
  entries.erase(it);
  entries[Key(to)] = std::move(moved);
  log.push_back("rename " + Key(from) + " " + Key(to));
  return Status::Ok();
}

Status FakeFileSystem::Remove(const std::filesystem::path& path) {
  if (entries.erase(Key(path)) == 0) return NotFound();
  log.push_back("remove " + Key(path));
  return Status::Ok();
}

Status FakeFileSystem::MayWrite(const std::filesystem::path& path) {
  // Consults the set alone; whether the path has an entry plays no part.
  if (not_writable.contains(Key(path))) return Status::Failure(StatusKind::kNoAccess, "Permission denied");
  return Status::Ok();
}

std::filesystem::path FakeFileSystem::HostPath(std::string_view text) {
  std::string path(text);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

Pause RecordedPause(FakeFileSystem& files) {
  // Records the pause without sleeping, so a test of waiting runs at once. The file system is
  // captured by reference and must outlive the returned function.
  return [&files](std::chrono::microseconds pause) {
    ++files.writer_waits;
    files.writer_pauses.push_back(pause);
  };
}

}  // namespace connbar::testing
