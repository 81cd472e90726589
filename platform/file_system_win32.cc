#include <windows.h>

#include <string>

#include "base/cp437.h"
#include "platform/host_file_system.h"
#include "platform/interruption.h"
#include "platform/temporary_charts.h"

namespace connbar {
namespace {

constexpr DWORD kLargestPiece = 1 << 30;

// The reason for the sysop's note, in the words of the POSIX build where
// Windows has the same reason.
std::string LastErrorText() {
  wchar_t* text = nullptr;
  const DWORD error = ::GetLastError();
  ::SetLastError(error);
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return "No such file or directory";
  if (error == ERROR_ACCESS_DENIED) return "Permission denied";
  ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = text ? WideToCp437(text) : "error " + std::to_string(error);
  ::LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

StatusKind KindOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return StatusKind::kNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return StatusKind::kNoAccess;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return StatusKind::kNoSpace;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return StatusKind::kExists;
    default:
      return StatusKind::kIo;
  }
}

Status LastError() {
  const DWORD error = ::GetLastError();
  std::string text = LastErrorText();
  return Status::Failure(KindOf(error), std::move(text));
}

// Some pause that leaves the CPU to a board still writing its record.
constexpr DWORD kWriterPauseMilliseconds = 5;

class WindowsBoardFile final : public BoardFile {
 public:
  WindowsBoardFile(HANDLE handle, std::uint64_t size) : handle_(handle), size_(size) {}
  // A file whose reading failed is closed with nothing more to tell.
  ~WindowsBoardFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }

  std::uint64_t Size() const override { return size_; }
  Result<std::uint64_t> SizeNow() override {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle_, &size)) return LastError();
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    const DWORD wanted = size > kLargestPiece ? kLargestPiece : static_cast<DWORD>(size);
    if (!::ReadFile(handle_, buffer, wanted, &got, nullptr)) return LastError();
    return static_cast<std::size_t>(got);
  }

  Status Close() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (handle != INVALID_HANDLE_VALUE && !::CloseHandle(handle)) return LastError();
    return Status::Ok();
  }

  void AwaitWriter() override { ::Sleep(kWriterPauseMilliseconds); }

 private:
  HANDLE handle_;
  std::uint64_t size_;
};

class WindowsChartFile final : public ChartFile {
 public:
  WindowsChartFile(std::filesystem::path target, TemporaryChart temporary, HANDLE handle)
      : target_(std::move(target)), temporary_(std::move(temporary.path)), handle_(handle),
        slot_(temporary.slot) {}

  ~WindowsChartFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    if (!committed_) ::DeleteFileW(temporary_.c_str());
    ForgetTemporaryChart(slot_);
  }

  Status Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD put = 0;
      const DWORD piece = bytes.size() > kLargestPiece ? kLargestPiece : static_cast<DWORD>(bytes.size());
      if (!::WriteFile(handle_, bytes.data(), piece, &put, nullptr)) return LastError();
      if (put == 0) return Status::Failure(StatusKind::kIo, "nothing written");
      bytes.remove_prefix(put);
    }
    return Status::Ok();
  }

  Status Commit() override {
    if (!::FlushFileBuffers(handle_)) return LastError();
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(handle)) return LastError();
    if (!::MoveFileExW(temporary_.c_str(), target_.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return LastError();
    }
    committed_ = true;
    return Status::Ok();
  }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  HANDLE handle_;
  int slot_;
  bool committed_ = false;
};

class WindowsFileSystem final : public FileSystem {
 public:
  Result<std::unique_ptr<BoardFile>> OpenBoardFile(const std::filesystem::path& path) override {
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    LARGE_INTEGER size{};
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &size)) {
      ::CloseHandle(handle);
      return Status::Failure(StatusKind::kNotRegular, "not a regular file");
    }
    return std::unique_ptr<BoardFile>(
        std::make_unique<WindowsBoardFile>(handle, static_cast<std::uint64_t>(size.QuadPart)));
  }

  Result<std::unique_ptr<ChartFile>> CreateChart(const std::filesystem::path& path) override {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return Status::Failure(StatusKind::kLink, "a symbolic link");
      if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Status::Failure(StatusKind::kNotRegular, "not a regular file");
      // A bulletin the sysop made read-only is left as it is.
      if (attributes & FILE_ATTRIBUTE_READONLY) return Status::Failure(StatusKind::kKept, "read-only");
    }
    const std::filesystem::path directory = path.parent_path();
    HANDLE handle = INVALID_HANDLE_VALUE;
    const Result<TemporaryChart> temporary =
        CreateTemporaryChart(directory, [&](const std::filesystem::path& name) -> TemporaryCreation {
          handle = ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
          if (handle != INVALID_HANDLE_VALUE) return {TemporaryCreation::Outcome::kCreated, Status::Ok()};
          const bool taken = ::GetLastError() == ERROR_FILE_EXISTS;
          return {taken ? TemporaryCreation::Outcome::kNameTaken : TemporaryCreation::Outcome::kFailed,
                  LastError()};
        });
    if (!temporary.ok()) return temporary.status();
    auto chart = std::make_unique<WindowsChartFile>(path, *temporary, handle);
    if (::GetFileType(handle) != FILE_TYPE_DISK) return Status::Failure(StatusKind::kNotRegular, "not a regular file");
    sweep_.Once(directory, temporary->path);
    return std::unique_ptr<ChartFile>(std::move(chart));
  }

  // Windows matches names without case itself.
  std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& directory,
                                                 std::string_view name) override {
    const std::filesystem::path entry = directory / HostPath(name);
    if (::GetFileAttributesW(entry.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return entry;
  }

  std::filesystem::path HostPath(std::string_view text) override { return Cp437ToWide(text); }
  std::string HostPathText(const std::filesystem::path& path) override {
    return WideToCp437(path.native());
  }

  bool IsDirectory(const std::filesystem::path& path) override {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  HostPathRules Rules() const override { return {.native_drive_letters = true}; }

 private:
  StaleTemporarySweep sweep_;
};

}  // namespace

std::unique_ptr<FileSystem> MakeHostFileSystem() {
  return std::make_unique<WindowsFileSystem>();
}

}  // namespace connbar
