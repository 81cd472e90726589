#ifndef CONNBAR_PLATFORM_BYTE_STREAM_H_
#define CONNBAR_PLATFORM_BYTE_STREAM_H_

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

namespace connbar {

// An open file read from start to end. Tests hand in sources that fail on
// their Nth read to reach the paths a real disk seldom takes.
struct ByteSource {
  // Reads up to size bytes; returns the number read, 0 at the end, -1 on failure.
  std::function<std::ptrdiff_t(char* buffer, std::size_t size)> read;
  // Returns false when the close failed.
  std::function<bool()> close;
};

// An open file written from start to end.
struct ByteSink {
  // Writes all size bytes; returns false when any of them could not be written.
  std::function<bool(const char* bytes, std::size_t size)> write;
  // Returns false when the close failed (data that never reached the disk).
  std::function<bool()> close;
};

// Opens an existing regular file for reading. A missing file, a directory or
// a file that cannot be read gives no source.
std::optional<ByteSource> OpenForReading(const std::filesystem::path& path);

// Creates a file for writing, or empties it if it exists. A file that cannot
// be created (missing directory, no access, read-only file, a directory of
// that name) gives no sink and is left as it was.
std::optional<ByteSink> CreateForWriting(const std::filesystem::path& path);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_BYTE_STREAM_H_
