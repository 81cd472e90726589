#include "testing/fake_file_system.h"

#include <algorithm>
#include <stdexcept>

#include "base/ascii.h"

namespace connbar::testing {
namespace {

std::string Key(const std::filesystem::path& path) { return path.generic_string(); }

// A window of the file as it stood when mapped; a window past the file's
// end faults on every load, as a real map's SIGBUS.
class FakeMappedBytes final : public MappedBytes {
 public:
  FakeMappedBytes(std::string bytes, bool past_end) : bytes_(std::move(bytes)), past_end_(past_end) {}
  const unsigned char* data() const override {
    return reinterpret_cast<const unsigned char*>(bytes_.data());
  }
  bool past_end() const { return past_end_; }

 private:
  std::string bytes_;
  bool past_end_;
};

class FakeBoardFile final : public BoardFile {
 public:
  FakeBoardFile(FakeFileSystem& files, std::string& bytes)
      : files_(files), bytes_(bytes), size_(bytes.size()) {}

  std::uint64_t Size() const override { return size_; }
  std::optional<std::uint64_t> SizeNow() override { return bytes_.size(); }

  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    if (++files_.reads == files_.fail_read) return -1;
    if (files_.reads == files_.shrink_at_read) bytes_.resize(files_.shrunk_size);
    if (position_ > bytes_.size()) return 0;
    const std::size_t n = std::min({size, files_.read_piece, bytes_.size() - position_});
    bytes_.copy(buffer, n, position_);
    position_ += n;
    bytes_ += files_.appended_on_read;  // the board logs another call meanwhile
    return static_cast<std::ptrdiff_t>(n);
  }

  bool Close() override { return !files_.fail_board_close; }

  std::size_t MapAlignment() const override { return files_.map_alignment; }

  std::unique_ptr<MappedBytes> Map(std::uint64_t offset, std::size_t size) override {
    if (++files_.maps == files_.shrink_at_map) bytes_.resize(files_.shrunk_size);
    const bool past_end = offset + size > bytes_.size();
    auto mapped = std::make_unique<FakeMappedBytes>(
        past_end ? std::string(size, '\0') : bytes_.substr(static_cast<std::size_t>(offset), size),
        past_end);
    last_mapped_ = mapped.get();
    bytes_ += files_.appended_on_read;
    return mapped;
  }

  bool CountMapped(RecordCounter count, void* context, const unsigned char* records,
                   std::size_t records_count) override {
    if (last_mapped_ && last_mapped_->past_end()) return false;
    count(context, records, records_count);
    return true;
  }

 private:
  FakeFileSystem& files_;
  std::string& bytes_;
  std::uint64_t size_;
  std::size_t position_ = 0;
  const FakeMappedBytes* last_mapped_ = nullptr;
};

class FakeChartFile final : public ChartFile {
 public:
  FakeChartFile(FakeFileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
  ~FakeChartFile() override {
    if (!committed_) files_.log.push_back("discard " + path_);
  }

  bool Write(std::string_view bytes) override {
    if (++files_.writes == files_.fail_write) return false;
    bytes_ += bytes;
    return true;
  }

  bool Commit() override {
    if (files_.fail_commit) return false;
    files_.entries[path_] = {FakeFileSystem::Kind::kFile, bytes_};
    files_.log.push_back("commit " + path_);
    committed_ = true;
    return true;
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

Opened<BoardFile> FakeFileSystem::OpenBoardFile(const std::filesystem::path& path) {
  log.push_back("open " + Key(path));
  const auto it = entries.find(Key(path));
  if (it == entries.end()) return {nullptr, "No such file or directory"};
  if (it->second.kind != Kind::kFile) return {nullptr, "not a regular file"};
  return {std::make_unique<FakeBoardFile>(*this, it->second.bytes), ""};
}

Opened<ChartFile> FakeFileSystem::CreateChart(const std::filesystem::path& path) {
  const std::string key = Key(path);
  log.push_back("create " + key);
  const std::filesystem::path parent = path.parent_path();
  if (!parent.empty() && !IsDirectory(parent)) return {nullptr, "No such file or directory"};
  const auto it = entries.find(key);
  if (it != entries.end() && it->second.kind == Kind::kLink) return {nullptr, "a symbolic link"};
  if (it != entries.end() && it->second.kind != Kind::kFile) return {nullptr, "not a regular file"};
  return {std::make_unique<FakeChartFile>(*this, key), ""};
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
