/*
 * Puts call counters and failure rules in front of another file system. A call that has a FileCall
 * kind asks Next first: a failure goes straight back without touching the target, otherwise the
 * call is forwarded. Opened and created files come back wrapped, so their own calls draw on the
 * same counters and rules. The wrappers keep a reference to the FaultyFileSystem, which must
 * therefore outlive them.
 */
#include "testing/faulty_file_system.h"

namespace connbar::testing {
namespace {

class FaultyInputFile final : public InputFile {
 public:
  FaultyInputFile(FaultyFileSystem& faults, std::unique_ptr<InputFile> file)
      : faults_(faults), file_(std::move(file)) {}
  // Forwarded uncounted, as it has no FileCall kind; SizeNow is the look that can be made to fail.
  std::uint64_t Size() const override { return file_->Size(); }
  Result<std::uint64_t> SizeNow() override {
    if (auto failure = faults_.Next(FileCall::kSizeNow)) return *failure;
    return file_->SizeNow();
  }
  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    if (auto failure = faults_.Next(FileCall::kRead)) return *failure;
    return file_->Read(buffer, size);
  }
  Status Close() override {
    // An injected failure leaves the wrapped file unclosed; it is let go when this wrapper is
    // destroyed.
    if (auto failure = faults_.Next(FileCall::kBoardClose)) return *failure;
    return file_->Close();
  }

 private:
  FaultyFileSystem& faults_;
  std::unique_ptr<InputFile> file_;
};

class FaultyWritableFile final : public WritableFile {
 public:
  FaultyWritableFile(FaultyFileSystem& faults, std::unique_ptr<WritableFile> file)
      : faults_(faults), file_(std::move(file)) {}
  Status Write(std::string_view bytes) override {
    if (auto failure = faults_.Next(FileCall::kWrite)) return *failure;
    return file_->Write(bytes);
  }
  Status Sync() override {
    if (auto failure = faults_.Next(FileCall::kSync)) return *failure;
    return file_->Sync();
  }
  Status Close() override {
    // Counted apart from kBoardClose, so a test can fail the close of a new file and not that of a
    // file being read.
    if (auto failure = faults_.Next(FileCall::kClose)) return *failure;
    return file_->Close();
  }
  Status SetMode(std::uint32_t mode) override {
    if (auto failure = faults_.Next(FileCall::kSetMode)) return *failure;
    return file_->SetMode(mode);
  }
  Status SetOwner(std::uint32_t owner, std::uint32_t group) override {
    if (auto failure = faults_.Next(FileCall::kSetOwner)) return *failure;
    return file_->SetOwner(owner, group);
  }

 private:
  FaultyFileSystem& faults_;
  std::unique_ptr<WritableFile> file_;
};

}  // namespace

void FaultyFileSystem::Fail(FileCall call, Status failure, int first, int last) {
  // first and last count on from the calls already made: after 3 reads, a rule for 2 to 2 is
  // stored as 5 to 5. INT_MAX is kept as it is, since adding to it would overflow.
  const int done = Calls(call);
  rules_.insert({call, Rule{std::move(failure), done + first, last == INT_MAX ? INT_MAX : done + last}});
}

int FaultyFileSystem::Calls(FileCall call) const {
  const auto it = calls_.find(call);
  return it == calls_.end() ? 0 : it->second;
}

std::optional<Status> FaultyFileSystem::Next(FileCall call) {
  // The number is taken before the hook runs, so a rule the hook adds for this kind with first 1
  // begins at the next call.
  const int number = ++calls_[call];
  if (before) before(call, number);
  // Rules of one kind are tried in the order they were added, and the first whose range holds the
  // number wins.
  const auto [begin, end] = rules_.equal_range(call);
  for (auto it = begin; it != end; ++it) {
    if (number >= it->second.first && number <= it->second.last) return it->second.failure;
  }
  return std::nullopt;
}

Result<EntryInfo> FaultyFileSystem::Inspect(const std::filesystem::path& path) {
  if (auto failure = Next(FileCall::kInspect)) return *failure;
  return target_.Inspect(path);
}

Result<std::vector<std::string>> FaultyFileSystem::ListDirectory(const std::filesystem::path& directory) {
  if (auto failure = Next(FileCall::kList)) return *failure;
  return target_.ListDirectory(directory);
}

Result<std::unique_ptr<InputFile>> FaultyFileSystem::OpenInputFile(const std::filesystem::path& path) {
  if (auto failure = Next(FileCall::kOpen)) return *failure;
  Result<std::unique_ptr<InputFile>> file = target_.OpenInputFile(path);
  // The target's own failure passes through unwrapped, though the call has been counted.
  if (!file.ok()) return file;
  return std::unique_ptr<InputFile>(std::make_unique<FaultyInputFile>(*this, std::move(*file)));
}

Result<std::unique_ptr<WritableFile>> FaultyFileSystem::CreateExclusive(const std::filesystem::path& path) {
  if (auto failure = Next(FileCall::kCreate)) return *failure;
  Result<std::unique_ptr<WritableFile>> file = target_.CreateExclusive(path);
  if (!file.ok()) return file;
  return std::unique_ptr<WritableFile>(std::make_unique<FaultyWritableFile>(*this, std::move(*file)));
}

Status FaultyFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (auto failure = Next(FileCall::kRename)) return *failure;
  return target_.Rename(from, to);
}

Status FaultyFileSystem::Remove(const std::filesystem::path& path) {
  if (auto failure = Next(FileCall::kRemove)) return *failure;
  return target_.Remove(path);
}

Status FaultyFileSystem::MayWrite(const std::filesystem::path& path) {
  if (auto failure = Next(FileCall::kMayWrite)) return *failure;
  return target_.MayWrite(path);
}

}  // namespace connbar::testing
