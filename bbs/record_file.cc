#include "bbs/record_file.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "base/run_error.h"

namespace connbar {
namespace {

// Read blocks, as measured: a small log costs least in small blocks (fewer
// fresh pages to fault in), a big one in big blocks (fewer reads).
constexpr std::size_t kSmallLogBlockBytes = 64 * 1024;
constexpr std::size_t kBigLogBlockBytes = 256 * 1024;
constexpr std::uint64_t kSmallLogBytes = 4 * 1024 * 1024;
// A mapped window: big enough that mapping costs little beside the scan,
// small enough that its pages add little to the memory of the run.
constexpr std::size_t kWindowBytes = 1024 * 1024;

std::string Bytes(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

RunError CutShort(const RecordFileName& name, std::uint64_t size, std::size_t record_size) {
  const std::uint64_t part = size % record_size;
  return RunError(kDiskReadError, name.where,
                  name.host_path + " is " + Bytes(size) + ": its last record is cut short, " +
                      Bytes(part) + " of " + std::to_string(record_size));
}

RunError Shrank(const RecordFileName& name, std::uint64_t size, std::optional<std::uint64_t> now) {
  return RunError(kDiskReadError, name.where,
                  name.host_path + " shrank from " + Bytes(size) +
                      (now ? " to " + Bytes(*now) : "") + " while it was read");
}

// The whole records of the first `bytes` bytes of the file, block by block.
void ReadBlocks(BoardFile& file, std::uint64_t bytes, std::size_t record_size,
                const RecordFileName& name, const RecordBlockHandler& on_block) {
  std::uint64_t unread = bytes;
  // No bigger than the file, and not cleared first: a short file costs no
  // more than its own bytes.
  const std::size_t most_bytes = bytes <= kSmallLogBytes ? kSmallLogBlockBytes : kBigLogBlockBytes;
  const std::size_t block_records = static_cast<std::size_t>(std::clamp<std::uint64_t>(
      unread / record_size, 1, std::max<std::size_t>(1, most_bytes / record_size)));
  const std::size_t block_size = block_records * record_size;
  const std::unique_ptr<unsigned char[]> block(new unsigned char[block_size]);
  while (unread > 0) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block_size, unread));
    std::size_t filled = 0;
    while (filled < wanted) {
      const std::ptrdiff_t got = file.Read(reinterpret_cast<char*>(block.get()) + filled, wanted - filled);
      if (got < 0) throw RunError(kDiskReadError, name.where);
      if (got == 0) throw Shrank(name, file.Size(), file.SizeNow());
      filled += static_cast<std::size_t>(got);
    }
    on_block(block.get(), filled / record_size);
    unread -= filled;
  }
}

// Windows of whole records that start at multiples of the alignment.
std::size_t WindowSize(std::size_t record_size, std::size_t alignment) {
  const std::size_t unit = std::lcm(record_size, alignment);
  return unit * std::max<std::size_t>(1, kWindowBytes / unit);
}

// The whole records of the first `bytes` bytes through mapped windows;
// false when the file cannot be mapped, before anything was counted.
bool ScanMapped(BoardFile& file, std::uint64_t bytes, std::size_t record_size,
                const RecordFileName& name, RecordCounter count, void* context,
                const RecordProgress& progress) {
  const std::size_t alignment = file.MapAlignment();
  if (alignment == 0 || bytes == 0) return false;
  const std::size_t window = WindowSize(record_size, alignment);
  for (std::uint64_t offset = 0; offset < bytes; offset += window) {
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(window, bytes - offset));
    const std::unique_ptr<MappedBytes> mapped = file.Map(offset, size);
    if (!mapped) {
      if (offset == 0) return false;
      throw RunError(kDiskReadError, name.where);
    }
    if (!file.CountMapped(count, context, mapped->data(), size / record_size)) {
      throw Shrank(name, file.Size(), file.SizeNow());
    }
    progress((offset + size) / record_size);
  }
  return true;
}

std::uint64_t WholeBytes(const BoardFile& file, std::size_t record_size) {
  return file.Size() - file.Size() % record_size;
}

// Looked at again once read: a board appending a call may have been seen
// with only part of its record written, and a log cut or rotated in place
// while it was read has given records that were never one log.
void CheckAndClose(BoardFile& file, std::size_t record_size, const RecordFileName& name) {
  const std::uint64_t size = file.Size();
  const std::uint64_t whole = WholeBytes(file, record_size);
  const std::optional<std::uint64_t> now = file.SizeNow();
  if (now && *now < size) throw Shrank(name, size, now);
  if (whole != size && (!now || *now < whole + record_size)) throw CutShort(name, size, record_size);
  if (!file.Close()) throw RunError(kDiskReadError, name.where);
}

}  // namespace

void ReadRecordFile(BoardFile& file, std::size_t record_size, const RecordFileName& name,
                    const RecordBlockHandler& on_block) {
  ReadBlocks(file, WholeBytes(file, record_size), record_size, name, on_block);
  CheckAndClose(file, record_size, name);
}

void ScanRecordFile(BoardFile& file, std::size_t record_size, const RecordFileName& name,
                    RecordCounter count, void* context, const RecordProgress& progress) {
  const std::uint64_t bytes = WholeBytes(file, record_size);
  if (!ScanMapped(file, bytes, record_size, name, count, context, progress)) {
    std::uint64_t records = 0;
    ReadBlocks(file, bytes, record_size, name, [&](const unsigned char* block, std::size_t n) {
      count(context, block, n);
      records += n;
      progress(records);
    });
  }
  CheckAndClose(file, record_size, name);
}

}  // namespace connbar
