#ifndef CONNBAR_BBS_RECORD_FILE_H_
#define CONNBAR_BBS_RECORD_FILE_H_

#include <cstddef>
#include <functional>
#include <string>

#include "base/file_system.h"

namespace connbar {

// Called with each block of whole records, in file order.
using RecordBlockHandler = std::function<void(const unsigned char* records, std::size_t count)>;

// Reads a board file of fixed-size records in blocks of whole records, so
// memory stays the same whatever the size of the file, then closes it. The
// file is read as it stood when it was opened: bytes appended while it is
// read are not part of it. A file that ends inside a record, a failed read
// and a failed close raise RunError(kDiskReadError, where).
void ReadRecordFile(BoardFile& file, std::size_t record_size, const std::string& where,
                    const RecordBlockHandler& on_block);

}  // namespace connbar

#endif  // CONNBAR_BBS_RECORD_FILE_H_
