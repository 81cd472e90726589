#include "bbs/record_file.h"

#include <algorithm>
#include <memory>

namespace connbar {
namespace {

// Read blocks, as measured: a small log costs least in small blocks (fewer
// fresh pages to fault in), a big one in blocks of 1 MiB (fewer reads: 3 to
// 6 % faster than 256 KiB on a 1 GB log, most where it is read back in
// large folios).
constexpr std::size_t kKiB = 1024;
constexpr std::size_t kSmallLogBlockBytes = 64 * kKiB;
constexpr std::size_t kBigLogBlockBytes = 1024 * kKiB;
constexpr std::uint64_t kSmallLogBytes = std::uint64_t{4} * kKiB * kKiB;

std::uint64_t WholeBytes(const InputFile& file, std::size_t record_size) {
  return file.Size() - file.Size() % record_size;
}

RecordFileRead Failed(const InputFile& file, std::size_t record_size, Status failure) {
  return {RecordFileRead::Ending::kFailed, std::move(failure), file.Size(), std::nullopt, record_size};
}

RecordFileRead CutShort(const InputFile& file, std::size_t record_size) {
  return {RecordFileRead::Ending::kCutShort, Status::Ok(), file.Size(), std::nullopt, record_size};
}

RecordFileRead Shrank(const InputFile& file, std::size_t record_size, const Result<std::uint64_t>& now) {
  return {RecordFileRead::Ending::kShrank, Status::Ok(), file.Size(),
          now.ok() ? std::optional(*now) : std::nullopt, record_size};
}

RecordFileRead Whole(std::uint64_t size, std::size_t record_size) {
  return {RecordFileRead::Ending::kWhole, Status::Ok(), size, std::nullopt, record_size};
}

// The whole records of the first `bytes` bytes of the file, block by block.
RecordFileRead ReadBlocks(InputFile& file, std::uint64_t bytes, std::size_t record_size,
                          const RecordBlockHandler& on_block) {
  std::uint64_t unread = bytes;
  // No bigger than the file, and not cleared first: a short file costs no
  // more than its own bytes.
  const std::size_t most_bytes = bytes <= kSmallLogBytes ? kSmallLogBlockBytes : kBigLogBlockBytes;
  const std::size_t block_records = static_cast<std::size_t>(
      std::clamp<std::uint64_t>(unread / record_size, 1, std::max<std::size_t>(1, most_bytes / record_size)));
  const std::size_t block_size = block_records * record_size;
  const std::unique_ptr<unsigned char[]> block(new unsigned char[block_size]);
  while (unread > 0) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block_size, unread));
    std::size_t filled = 0;
    while (filled < wanted) {
      const Result<std::size_t> got =
          file.Read(reinterpret_cast<char*>(block.get()) + filled, wanted - filled);
      if (!got.ok()) return Failed(file, record_size, got.status());
      if (*got == 0) return Shrank(file, record_size, file.SizeNow());
      filled += *got;
    }
    if (Status handled = on_block(block.get(), filled / record_size); !handled.ok())
      return Failed(file, record_size, std::move(handled));
    unread -= filled;
  }
  return Whole(file.Size(), record_size);
}

// Looked at again once read: a board appending a call may have been seen
// with only part of its record written, and a log cut or rotated in place
// while it was read has given records that were never one log.
RecordFileRead CheckAndClose(InputFile& file, const Pause& pause, std::size_t record_size) {
  const std::uint64_t size = file.Size();
  const std::uint64_t whole = WholeBytes(file, record_size);
  Result<std::uint64_t> now = file.SizeNow();
  for (int look = 1;; ++look) {
    if (!now.ok()) return Failed(file, record_size, now.status());
    if (*now < size) return Shrank(file, record_size, now);
    if (whole == size || *now >= whole + record_size) break;
    if (look > kLooksForTheWriter) return CutShort(file, record_size);
    pause(WriterPause(look));
    now = file.SizeNow();
  }
  if (Status closed = file.Close(); !closed.ok()) return Failed(file, record_size, std::move(closed));
  return Whole(size, record_size);
}

}  // namespace

std::chrono::microseconds WriterPause(int look) {
  // A board writes a record in one write, but a reader may see part of it
  // (a write that straddles a page shows the size at the page's end
  // first), and on a machine with one busy CPU a board at a low priority
  // may not run again for a long while: the pauses double, so that a quick
  // writer costs a few milliseconds and a starved one is given a second.
  constexpr std::chrono::microseconds kFirstPause{5000}, kLongestPause{250000};
  std::chrono::microseconds pause = kFirstPause;
  for (int i = 1; i < look && pause < kLongestPause; ++i) pause *= 2;
  return std::min(pause, kLongestPause);
}

RecordFileRead ReadRecordFile(InputFile& file, const Pause& pause, std::size_t record_size,
                              const RecordBlockHandler& on_block) {
  if (RecordFileRead read = ReadBlocks(file, WholeBytes(file, record_size), record_size, on_block);
      !read.ok()) {
    return read;
  }
  return CheckAndClose(file, pause, record_size);
}

}  // namespace connbar
