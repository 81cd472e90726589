#include <windows.h>

#include <memory>

#include "platform/byte_stream.h"

namespace connbar {
namespace {

// Shared by the read, write and close functions of one open file, so that
// the handle is closed exactly once.
struct Handle {
  HANDLE handle;
  ~Handle() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
};

std::function<bool()> CloseFunction(std::shared_ptr<Handle> file) {
  return [file] {
    const HANDLE handle = file->handle;
    file->handle = INVALID_HANDLE_VALUE;
    return handle == INVALID_HANDLE_VALUE || ::CloseHandle(handle) != 0;
  };
}

constexpr DWORD kLargestPiece = 1 << 30;

}  // namespace

std::optional<ByteSource> OpenForReading(const std::filesystem::path& path) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened.
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  auto file = std::shared_ptr<Handle>(new Handle{handle});
  if (::GetFileType(handle) != FILE_TYPE_DISK) return std::nullopt;
  ByteSource source;
  source.read = [file](char* buffer, std::size_t size) -> std::ptrdiff_t {
    DWORD got = 0;
    const DWORD wanted = size > kLargestPiece ? kLargestPiece : static_cast<DWORD>(size);
    if (!::ReadFile(file->handle, buffer, wanted, &got, nullptr)) return -1;
    return static_cast<std::ptrdiff_t>(got);
  };
  source.close = CloseFunction(file);
  return source;
}

std::optional<ByteSink> CreateForWriting(const std::filesystem::path& path) {
  // CREATE_ALWAYS empties an existing file and keeps the case of its name;
  // a read-only file is refused and left as it was.
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  auto file = std::shared_ptr<Handle>(new Handle{handle});
  ByteSink sink;
  sink.write = [file](const char* bytes, std::size_t size) {
    while (size > 0) {
      DWORD put = 0;
      const DWORD piece = size > kLargestPiece ? kLargestPiece : static_cast<DWORD>(size);
      if (!::WriteFile(file->handle, bytes, piece, &put, nullptr) || put == 0) return false;
      bytes += put;
      size -= put;
    }
    return true;
  };
  sink.close = CloseFunction(file);
  return sink;
}

}  // namespace connbar
