#ifndef CONNBAR_PLATFORM_HOST_FILE_SYSTEM_H_
#define CONNBAR_PLATFORM_HOST_FILE_SYSTEM_H_

#include <filesystem>
#include <memory>
#include <string>

#include "base/file_system.h"

namespace connbar {

// The files of this machine, as its own calls do them: POSIX's, or the
// Windows API's with names in UTF-16. Which bulletin may be replaced, the
// temporary it is written to and how it is put in place are decided above,
// in app/.
std::unique_ptr<FileSystem> MakeHostFileSystem();

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_HOST_FILE_SYSTEM_H_
