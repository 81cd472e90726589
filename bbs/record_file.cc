#include "bbs/record_file.h"

#include <algorithm>
#include <memory>

#include "base/run_error.h"

namespace connbar {
namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;

}  // namespace

void ReadRecordFile(BoardFile& file, std::size_t record_size, const std::string& where,
                    const RecordBlockHandler& on_block) {
  std::uint64_t unread = file.Size();
  // No bigger than the file, and not cleared first: a short file costs no
  // more than its own bytes.
  const std::size_t block_records = static_cast<std::size_t>(std::clamp<std::uint64_t>(
      (unread + record_size - 1) / record_size, 1, std::max<std::size_t>(1, kBlockBytes / record_size)));
  const std::size_t block_size = block_records * record_size;
  const std::unique_ptr<unsigned char[]> block(new unsigned char[block_size]);
  std::size_t filled = 0;  // bytes of the block read so far
  for (;;) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(block_size - filled, unread));
    const std::ptrdiff_t got =
        wanted == 0 ? 0 : file.Read(reinterpret_cast<char*>(block.get()) + filled, wanted);
    if (got < 0) throw RunError(kDiskReadError, where);
    filled += static_cast<std::size_t>(got);
    unread -= static_cast<std::uint64_t>(got);
    const bool at_end = got == 0;
    if (filled == block_size || (at_end && filled >= record_size)) {
      const std::size_t whole = filled / record_size;
      on_block(block.get(), whole);
      const std::size_t rest = filled - whole * record_size;
      std::copy_n(block.get() + whole * record_size, rest, block.get());
      filled = rest;
    }
    if (at_end) break;
  }
  if (filled != 0) throw RunError(kDiskReadError, where);
  if (!file.Close()) throw RunError(kDiskReadError, where);
}

}  // namespace connbar
