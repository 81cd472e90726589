#include "bbs/record_file.h"

#include <algorithm>
#include <memory>

#include "base/exit_codes.h"

namespace connbar {
namespace {

// Read blocks, as measured: a small log costs least in small blocks (fewer
// fresh pages to fault in), a big one in big blocks (fewer reads).
constexpr std::size_t kKiB = 1024;
constexpr std::size_t kSmallLogBlockBytes = 64 * kKiB;
constexpr std::size_t kBigLogBlockBytes = 256 * kKiB;
constexpr std::uint64_t kSmallLogBytes = 4 * kKiB * kKiB;

// A board writes a record in one write, but a reader may see part of it (a
// write that straddles a page shows the size at the page's end first), and
// on a machine with one CPU the board may not run again until connbar
// leaves the CPU. This many looks, each after a pause of a few
// milliseconds, give it about a tenth of a second.
constexpr int kLooksForTheWriter = 20;
constexpr std::chrono::microseconds kWriterPause{5000};

std::string Bytes(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

Status Stopping(const RecordFileName& name, const Status& failure) {
  return failure.StoppingRun(kDiskReadError, name.where);
}

Status CutShort(const RecordFileName& name, std::uint64_t size, std::size_t record_size) {
  const std::uint64_t part = size % record_size;
  return Stopping(
      name, Status::Failure(StatusKind::kCutShort, name.host_path + " is " + Bytes(size) +
                                                       ": its last record is cut short, " + Bytes(part) +
                                                       " of " + std::to_string(record_size)));
}

Status Shrank(const RecordFileName& name, std::uint64_t size, const Result<std::uint64_t>& now) {
  return Stopping(name, Status::Failure(StatusKind::kShrank, name.host_path + " shrank from " + Bytes(size) +
                                                                 (now.ok() ? " to " + Bytes(*now) : "") +
                                                                 " while it was read"));
}

Status Failed(const RecordFileName& name, const Status& status) {
  return Stopping(name, status.WithReason(name.host_path + ": " + status.reason()));
}

// The whole records of the first `bytes` bytes of the file, block by block.
Status ReadBlocks(BoardFile& file, std::uint64_t bytes, std::size_t record_size, const RecordFileName& name,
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
      if (!got.ok()) return Failed(name, got.status());
      if (*got == 0) return Shrank(name, file.Size(), file.SizeNow());
      filled += *got;
    }
    if (Status handled = on_block(block.get(), filled / record_size); !handled.ok()) return handled;
    unread -= filled;
  }
  return Status::Ok();
}

std::uint64_t WholeBytes(const BoardFile& file, std::size_t record_size) {
  return file.Size() - file.Size() % record_size;
}

// Looked at again once read: a board appending a call may have been seen
// with only part of its record written, and a log cut or rotated in place
// while it was read has given records that were never one log.
Status CheckAndClose(BoardFile& file, std::size_t record_size, const RecordFileName& name) {
  const std::uint64_t size = file.Size();
  const std::uint64_t whole = WholeBytes(file, record_size);
  Result<std::uint64_t> now = file.SizeNow();
  for (int look = 1;; ++look) {
    if (!now.ok()) return Failed(name, now.status());
    if (*now < size) return Shrank(name, size, now);
    if (whole == size || *now >= whole + record_size) break;
    if (look == kLooksForTheWriter) return CutShort(name, size, record_size);
    file.AwaitWriter(kWriterPause);
    now = file.SizeNow();
  }
  if (const Status closed = file.Close(); !closed.ok()) return Failed(name, closed);
  return Status::Ok();
}

}  // namespace

Status ReadRecordFile(BoardFile& file, std::size_t record_size, const RecordFileName& name,
                      const RecordBlockHandler& on_block) {
  if (Status read = ReadBlocks(file, WholeBytes(file, record_size), record_size, name, on_block);
      !read.ok()) {
    return read;
  }
  return CheckAndClose(file, record_size, name);
}

}  // namespace connbar
