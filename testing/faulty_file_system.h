#ifndef CONNBAR_TESTING_FAULTY_FILE_SYSTEM_H_
#define CONNBAR_TESTING_FAULTY_FILE_SYSTEM_H_

#include <climits>
#include <functional>
#include <map>

#include "base/file_system.h"

namespace connbar::testing {

// The calls a fault can be injected into, counted apart.
enum class FileCall {
  kInspect,
  kList,
  kOpen,
  kRead,     // of a board file
  kSizeNow,  // of a board file, looked at again
  kBoardClose,
  kCreate,
  kWrite,  // to a new file
  kSync,
  kClose,  // of a new file
  kSetMode,
  kSetOwner,
  kRename,
  kRemove,
  kMayWrite,
};

// Any file system, the in-memory one or the host's, with failures injected
// around it: calls number first to last (from 1) of a kind fail as told,
// and the rest go through. A hook sees each call before it goes on.
class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& target) : target_(target) {}

  void Fail(FileCall call, Status failure, int first = 1, int last = INT_MAX);
  // Before each call, with its kind and number.
  std::function<void(FileCall, int)> before;
  int Calls(FileCall call) const;

  Result<EntryInfo> Inspect(const std::filesystem::path& path) override;
  Result<std::vector<std::string>> ListDirectory(const std::filesystem::path& directory) override;
  Result<std::unique_ptr<InputFile>> OpenInputFile(const std::filesystem::path& path) override;
  Result<std::unique_ptr<WritableFile>> CreateExclusive(const std::filesystem::path& path) override;
  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status Remove(const std::filesystem::path& path) override;
  Status MayWrite(const std::filesystem::path& path) override;
  std::filesystem::path HostPath(std::string_view text) override { return target_.HostPath(text); }
  std::string HostPathText(const std::filesystem::path& path) override { return target_.HostPathText(path); }
  HostPathRules Rules() const override { return target_.Rules(); }

  // The failure the next call of a kind meets, if it is to fail; counts it.
  std::optional<Status> Next(FileCall call);

 private:
  struct Rule {
    Status failure;
    int first;
    int last;
  };
  FileSystem& target_;
  std::multimap<FileCall, Rule> rules_;
  std::map<FileCall, int> calls_;
};

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_FAULTY_FILE_SYSTEM_H_
