/*
 * Serves file requests with Win32 calls, turning the thread's last error into a Status with a kind
 * and, for some errors, the system's words. An opened file is handed out as an object that owns
 * its handle: Close gives the handle up and reports the result, and the destructor closes it
 * silently if Close was never called. Paths go to the wide-character calls, and names come back as
 * UTF-8. Since nearly any call may change the last error, it is read, or saved and put back,
 * before cleanup.
 */
#include <windows.h>

#include <string>

#include "platform/host_file_system.h"
#include "platform/wide_text_win32.h"

namespace connbar {
namespace {

// ReadFile and WriteFile count in 32 bits, while a size_t may hold more. Larger requests are cut
// to 1 GiB (1,073,741,824 bytes), so that the cast to DWORD never loses bits.
constexpr DWORD kLargestPiece = 1 << 30;

// The system's own words for an error. The reasons that a POSIX host
// words too (no such file, no access) are left without words: the notes
// give those one wording on every host, chosen from the kind.
std::string LastErrorText() {
  // Filled in by FormatMessageW with a buffer it allocates, which LocalFree releases. It stays
  // null when the system has no text for the code, and the message is then the number, such as
  // "error 1234".
  wchar_t* text = nullptr;
  const DWORD error = ::GetLastError();
  ::SetLastError(error);
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_ACCESS_DENIED) {
    return "";
  }
  ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = text ? WideToUtf8(text) : "error " + std::to_string(error);
  ::LocalFree(text);
  // System messages usually end in a full stop and a line break: "Text.\r\n" loses its last three
  // characters and becomes "Text", fit to stand inside a longer note.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

// The kind is what callers can decide by, whatever the language of the text. A sharing violation
// counts as no access but, unlike a plain denial, keeps the system's words; a code not listed
// becomes kIo.
StatusKind KindOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return StatusKind::kNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return StatusKind::kNoAccess;
    case ERROR_WRITE_PROTECT:
      return StatusKind::kReadOnlyFs;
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
  // Read first, because the calls that build the text may replace the last error.
  const DWORD error = ::GetLastError();
  std::string text = LastErrorText();
  return Status::Failure(KindOf(error), std::move(text));
}

class WindowsInputFile final : public InputFile {
 public:
  WindowsInputFile(HANDLE handle, std::uint64_t size) : handle_(handle), size_(size) {}
  // A file whose reading failed is closed with nothing more to tell.
  ~WindowsInputFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }

  std::uint64_t Size() const override { return size_; }
  // Asks the open handle again, so growth since opening shows here while Size keeps the first
  // answer.
  Result<std::uint64_t> SizeNow() override {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle_, &size)) return LastError();
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  // May give less than asked for, and never more than one piece, so a caller goes on until it gets
  // 0, which is the end of the file.
  Result<std::size_t> Read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    const DWORD wanted = size > kLargestPiece ? kLargestPiece : static_cast<DWORD>(size);
    if (!::ReadFile(handle_, buffer, wanted, &got, nullptr)) return LastError();
    return static_cast<std::size_t>(got);
  }

  Status Close() override {
    const HANDLE handle = handle_;
    // Given up before the close, so that the destructor cannot close the handle a second time,
    // even when this close fails.
    handle_ = INVALID_HANDLE_VALUE;
    if (handle != INVALID_HANDLE_VALUE && !::CloseHandle(handle)) return LastError();
    return Status::Ok();
  }

 private:
  HANDLE handle_;
  std::uint64_t size_;
};

class WindowsWritableFile final : public WritableFile {
 public:
  explicit WindowsWritableFile(HANDLE handle) : handle_(handle) {}
  ~WindowsWritableFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }

  Status Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD put = 0;
      const DWORD piece = bytes.size() > kLargestPiece ? kLargestPiece : static_cast<DWORD>(bytes.size());
      if (!::WriteFile(handle_, bytes.data(), piece, &put, nullptr)) return LastError();
      // A write that succeeds without taking a byte would repeat forever; it is reported as a
      // failure instead.
      if (put == 0) return Status::Failure(StatusKind::kIo, "");
      bytes.remove_prefix(put);
    }
    return Status::Ok();
  }
  // Needs the handle still open, so it comes before Close.
  Status Sync() override { return ::FlushFileBuffers(handle_) ? Status::Ok() : LastError(); }
  Status Close() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) ? Status::Ok() : LastError();
  }
  // Windows keeps no POSIX mode or owner; the new file's attributes are the folder's defaults.
  Status SetMode(std::uint32_t) override { return Status::Failure(StatusKind::kNotSupported, "no modes"); }
  Status SetOwner(std::uint32_t, std::uint32_t) override {
    return Status::Failure(StatusKind::kNotSupported, "no owners");
  }

 private:
  HANDLE handle_;
};

// Seconds since 1970 of a FILETIME (100 ns since 1601).
std::int64_t UnixSeconds(const FILETIME& time) {
  // The two 32-bit halves make one count of ticks, 10,000,000 to the second. The subtracted number
  // is the seconds from 1601 to 1970: 116,444,736,000,000,000 ticks give 11,644,473,600 seconds
  // and so 0. Earlier times come out negative, which is why the cast to a signed type comes before
  // the subtraction.
  const std::uint64_t ticks = (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
  return static_cast<std::int64_t>(ticks / 10'000'000) - 11'644'473'600;
}

class WindowsFileSystem final : public FileSystem {
 public:
  Result<EntryInfo> Inspect(const std::filesystem::path& path) override {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Tells about a link itself rather than its target. An empty path means the current folder.
    if (!::GetFileAttributesExW(path.empty() ? L"." : path.c_str(), GetFileExInfoStandard, &data)) {
      return LastError();
    }
    EntryInfo info;
    // Tested first, because a link to a folder carries the directory attribute as well and would
    // otherwise pass for a real folder. With none of the three attributes, kind keeps its default.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      info.kind = EntryInfo::Kind::kLink;
    } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      info.kind = EntryInfo::Kind::kDirectory;
    } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) {
      info.kind = EntryInfo::Kind::kOther;
    }
    info.modified_seconds = UnixSeconds(data.ftLastWriteTime);
    info.read_only = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    return info;
  }

  Result<std::vector<std::string>> ListDirectory(const std::filesystem::path& directory) override {
    WIN32_FIND_DATAW found{};
    const std::filesystem::path pattern =
        (directory.empty() ? std::filesystem::path(L".") : directory) / L"*";
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return LastError();
    std::vector<std::string> names;
    // FindFirstFileW has already delivered the first entry, so it is handled before the next is
    // asked for.
    do {
      const std::wstring_view name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(WideToUtf8(name));
    } while (::FindNextFileW(search, &found));
    // Saved before FindClose can change it. The loop ends both when the names run out and on
    // failure, and this code alone tells them apart; a real failure is put back for LastError to
    // read.
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
      ::SetLastError(error);
      return LastError();
    }
    return names;
  }

  Result<std::unique_ptr<InputFile>> OpenInputFile(const std::filesystem::path& path) override {
    // Others may go on reading and writing the file while it is open here, but without
    // FILE_SHARE_DELETE they cannot delete or rename it. A folder is refused by this call itself,
    // as access denied.
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    LARGE_INTEGER size{};
    // Device names such as NUL open successfully but are no disk files.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
      ::CloseHandle(handle);
      return Status::Failure(StatusKind::kNotRegular, "");
    }
    if (!::GetFileSizeEx(handle, &size)) {
      // Taken before CloseHandle, which may replace the last error.
      const Status failure = LastError();
      ::CloseHandle(handle);
      return failure;
    }
    return std::unique_ptr<InputFile>(
        std::make_unique<WindowsInputFile>(handle, static_cast<std::uint64_t>(size.QuadPart)));
  }

  Result<std::unique_ptr<WritableFile>> CreateExclusive(const std::filesystem::path& path) override {
    // CREATE_NEW fails when the name exists, which KindOf turns into kExists. Until the file is
    // closed, others may open it for reading only.
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    // Owns the handle from here on, so the early return below closes it through the destructor.
    auto file = std::make_unique<WindowsWritableFile>(handle);
    if (::GetFileType(handle) != FILE_TYPE_DISK) return Status::Failure(StatusKind::kNotRegular, "");
    return std::unique_ptr<WritableFile>(std::move(file));
  }

  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    // Replaces an existing target and returns only after the move has reached the disk. Copying is
    // not allowed for, so a move to another volume fails.
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return Status::Ok();
    }
    return LastError();
  }

  Status Remove(const std::filesystem::path& path) override {
    // Refuses folders and files marked read-only.
    return ::DeleteFileW(path.c_str()) ? Status::Ok() : LastError();
  }

  // Asked by opening the file for writing, shared with every other
  // opener and without changing a byte: what the access rights, a lock or
  // a read-only medium refuse is told here, before a chart is made.
  Status MayWrite(const std::filesystem::path& path) override {
    // OPEN_EXISTING creates nothing and empties nothing, so asking leaves the file as it was.
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    ::CloseHandle(handle);
    return Status::Ok();
  }

  // Text outside this class is UTF-8 and Windows paths are wide, so these two convert in opposite
  // directions.
  std::filesystem::path HostPath(std::string_view text) override { return Utf8ToWide(text); }
  std::string HostPathText(const std::filesystem::path& path) override { return WideToUtf8(path.native()); }

  HostPathRules Rules() const override { return {.native_drive_letters = true, .unicode_names = true}; }
};

}  // namespace

std::unique_ptr<FileSystem> MakeHostFileSystem() { return std::make_unique<WindowsFileSystem>(); }

}  // namespace connbar
