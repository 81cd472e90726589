#include "testing/fake_file_system.h"

#include <algorithm>
#include <stdexcept>

#include "base/ascii.h"

namespace connbar::testing {
namespace {

std::string Key(const std::filesystem::path& path) { return path.generic_string(); }

class FakeBoardFile final : public BoardFile {
 public:
  FakeBoardFile(FakeFileSystem& files, std::string& bytes)
      : files_(files), bytes_(bytes), size_(bytes.size()) {}

  std::uint64_t Size() const override { return size_; }
  Result<std::uint64_t> SizeNow() override {
    if (++files_.looks == files_.finish_at_look) bytes_ += files_.finished_on_look;
    return std::uint64_t{bytes_.size()};
  }

  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    if (++files_.reads == files_.fail_read) return files_.InjectedFailure();
    if (files_.reads == files_.shrink_at_read) bytes_.resize(files_.shrunk_size);
    if (position_ > bytes_.size()) return 0;
    const std::size_t n = std::min({size, files_.read_piece, bytes_.size() - position_});
    bytes_.copy(buffer, n, position_);
    position_ += n;
    bytes_ += files_.appended_on_read;  // the board logs another call meanwhile
    return n;
  }

  Status Close() override {
    return files_.fail_board_close ? files_.InjectedFailure() : Status::Ok();
  }

  void AwaitWriter() override { ++files_.writer_waits; }

 private:
  FakeFileSystem& files_;
  std::string& bytes_;
  std::uint64_t size_;
  std::size_t position_ = 0;
};

class FakeChartFile final : public ChartFile {
 public:
  FakeChartFile(FakeFileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
  ~FakeChartFile() override {
    if (!committed_) files_.log.push_back("discard " + path_);
  }

  Status Write(std::string_view bytes) override {
    if (++files_.writes == files_.fail_write) return files_.InjectedFailure();
    bytes_ += bytes;
    return Status::Ok();
  }

  Status Commit() override {
    if (files_.fail_commit) return files_.InjectedFailure();
    files_.entries[path_] = {FakeFileSystem::Kind::kFile, bytes_};
    files_.log.push_back("commit " + path_);
    committed_ = true;
    return Status::Ok();
  }

 private:
  FakeFileSystem& files_;
  std::string path_;
  std::string bytes_;
  bool committed_ = false;
};

}  // namespace

void FakeFileSystem::Add(const std::string& path, Kind kind) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty() && parent != parent.root_path()) AddDirectory(Key(parent));
  entries[path].kind = kind;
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

Result<std::unique_ptr<BoardFile>> FakeFileSystem::OpenBoardFile(const std::filesystem::path& path) {
  log.push_back("open " + Key(path));
  const auto it = entries.find(Key(path));
  if (it == entries.end()) return Status::Failure(StatusKind::kNotFound, "No such file or directory");
  if (it->second.kind != Kind::kFile) return Status::Failure(StatusKind::kNotRegular, "not a regular file");
  return std::unique_ptr<BoardFile>(std::make_unique<FakeBoardFile>(*this, it->second.bytes));
}

Result<std::unique_ptr<ChartFile>> FakeFileSystem::CreateChart(const std::filesystem::path& path) {
  const std::string key = Key(path);
  log.push_back("create " + key);
  const std::filesystem::path parent = path.parent_path();
  if (!parent.empty() && !IsDirectory(parent)) return Status::Failure(StatusKind::kNotFound, "No such file or directory");
  const auto it = entries.find(key);
  if (it != entries.end() && it->second.kind == Kind::kLink) return Status::Failure(StatusKind::kLink, "a symbolic link");
  if (it != entries.end() && it->second.kind != Kind::kFile) return Status::Failure(StatusKind::kNotRegular, "not a regular file");
  return std::unique_ptr<ChartFile>(std::make_unique<FakeChartFile>(*this, key));
}

std::optional<std::filesystem::path> FakeFileSystem::FindEntry(const std::filesystem::path& directory,
                                                               std::string_view name) {
  ++lookups;
  const std::filesystem::path exact = directory / std::string(name);
  if (entries.contains(Key(exact))) return exact;
  for (const auto& [key, entry] : entries) {
    const std::filesystem::path candidate(key);
    if (candidate.parent_path() == directory &&
        SameIgnoringCase(candidate.filename().generic_string(), name)) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::filesystem::path FakeFileSystem::HostPath(std::string_view text) {
  std::string path(text);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool FakeFileSystem::IsDirectory(const std::filesystem::path& path) {
  if (path == path.root_path()) return true;
  const auto it = entries.find(Key(path));
  return it != entries.end() && it->second.kind == Kind::kDirectory;
}

}  // namespace connbar::testing
