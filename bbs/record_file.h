#ifndef CONNBAR_BBS_RECORD_FILE_H_
#define CONNBAR_BBS_RECORD_FILE_H_

#include <cstddef>
#include <functional>
#include <string>

#include "base/file_system.h"

namespace connbar {

// Called with each block of whole records, in file order.
using RecordBlockHandler = std::function<void(const unsigned char* records, std::size_t count)>;

// A board file as the error message and its note name it: the stage and the
// board's name ("ScanConnectLog /srv/pb\binlog.pb"), and the host path.
struct RecordFileName {
  std::string where;
  std::string host_path;
};

// Reads a board file of fixed-size records in blocks of whole records, so
// memory stays the same whatever the size of the file, then closes it. The
// file is read as it stood when it was opened: bytes appended while it is
// read are not part of it, and a last record the board was still writing
// when the file was opened counts no more when it has been written since.
// A file that ends inside a record, one that shrinks while it is read, a
// failed read and a failed close raise RunError(kDiskReadError), the first
// two with a note that says what is wrong with the file.
void ReadRecordFile(BoardFile& file, std::size_t record_size, const RecordFileName& name,
                    const RecordBlockHandler& on_block);

// Called with the number of records counted so far, after each block.
using RecordProgress = std::function<void(std::uint64_t records)>;

// Reads a board file of fixed-size records once, as ReadRecordFile does,
// for a scan that only counts: each block of whole records goes to count,
// then the records so far to progress. A file the system can map is read
// through windows of about a megabyte, unmapped as they pass, so that no
// record is copied and memory stays the same; another file is read in
// blocks. A file cut short under its map is RunError(kDiskReadError) too.
void ScanRecordFile(BoardFile& file, std::size_t record_size, const RecordFileName& name,
                    RecordCounter count, void* context, const RecordProgress& progress);

}  // namespace connbar

#endif  // CONNBAR_BBS_RECORD_FILE_H_
