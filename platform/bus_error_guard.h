#ifndef CONNBAR_PLATFORM_BUS_ERROR_GUARD_H_
#define CONNBAR_PLATFORM_BUS_ERROR_GUARD_H_

#include <cstddef>

#include "base/file_system.h"

namespace connbar {

// Runs count over mapped records, catching the SIGBUS of a load from a page
// the file no longer holds (truncated while mapped): false then. count must
// allocate nothing and hold nothing that needs unwinding, since the fault
// leaves it by a jump.
bool CountGuardedAgainstBusError(RecordCounter count, void* context, const unsigned char* records,
                                 std::size_t records_count);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_BUS_ERROR_GUARD_H_
