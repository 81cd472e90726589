#ifndef CONNBAR_BBS_RECORD_FILE_H_
#define CONNBAR_BBS_RECORD_FILE_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "base/clock.h"
#include "base/file_system.h"

namespace connbar {

// Called with each block of whole records, in file order; a failure it
// returns ends the reading with that failure.
using RecordBlockHandler = std::function<Status(const unsigned char* records, std::size_t count)>;

// How reading a record file ended, with the sizes that say how: whole, or
// cut short (it ends inside a record), shrank (it got shorter while it was
// read), or failed: the kind and reason of a read, size look or close that
// failed, or the handler's own failure. A file that must hold a record and
// holds nothing at all is empty: opened, and nothing to read.
struct RecordFileRead {
  enum class Ending { kWhole, kEmpty, kCutShort, kShrank, kFailed };
  Ending ending = Ending::kWhole;
  Status failure = Status::Ok();          // kFailed's
  std::uint64_t size = 0;                 // the bytes it had when it was opened
  std::optional<std::uint64_t> size_now;  // what it had when it was seen to shrink, if known
  std::size_t record_size = 0;
  bool ok() const { return ending == Ending::kWhole; }
};

// The pauses a board still writing its last record is given, one after
// another: 5 ms, doubling to at most 250 ms, about a second in all.
std::chrono::microseconds WriterPause(int look);
inline constexpr int kLooksForTheWriter = 9;

// Reads a board file of fixed-size records in blocks of whole records, so
// memory stays the same whatever the size of the file, then closes it. The
// file is read as it stood when it was opened: bytes appended while it is
// read are not part of it, and a last record the board was still writing
// when the file was opened counts no more once it has been written; one
// that is still being written at the end is waited for (about a second).
[[nodiscard]] RecordFileRead ReadRecordFile(InputFile& file, const Pause& pause, std::size_t record_size,
                                            const RecordBlockHandler& on_block);

}  // namespace connbar

#endif  // CONNBAR_BBS_RECORD_FILE_H_
