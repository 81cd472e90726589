#ifndef CONNBAR_BBS_RECORD_FILE_H_
#define CONNBAR_BBS_RECORD_FILE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "base/file_system.h"

namespace connbar {

// Called with each block of whole records, in file order; a failure it
// returns ends the reading with that failure.
using RecordBlockHandler = std::function<Status(const unsigned char* records, std::size_t count)>;

// A board file as the error message and its note name it: the stage and the
// board's name ("ScanConnectLog /srv/pb\BINLOG.PB"), and the host path.
struct RecordFileName {
  std::string where;
  std::string host_path;
};

// Reads a board file of fixed-size records in blocks of whole records, so
// memory stays the same whatever the size of the file, then closes it. The
// file is read as it stood when it was opened: bytes appended while it is
// read are not part of it, and a last record the board was still writing
// when the file was opened counts no more once it has been written; one
// that is still being written at the end is waited for a moment (about a
// tenth of a second). A file that ends inside a record, one that shrinks
// while it is read, a failed read, look at its size or close are failures
// that stop the run with kDiskReadError, their reason saying what is
// wrong with the file.
[[nodiscard]] Status ReadRecordFile(BoardFile& file, std::size_t record_size, const RecordFileName& name,
                                    const RecordBlockHandler& on_block);

}  // namespace connbar

#endif  // CONNBAR_BBS_RECORD_FILE_H_
