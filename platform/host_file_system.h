#ifndef CONNBAR_PLATFORM_HOST_FILE_SYSTEM_H_
#define CONNBAR_PLATFORM_HOST_FILE_SYSTEM_H_

#include <filesystem>
#include <memory>
#include <string>

#include "base/file_system.h"

namespace connbar {

// The files of this machine. A chart is written to a temporary file in the
// chart's own folder, ".connbar-PID-RANDOM.tmp", and renamed over the
// bulletin once every byte is on the disk; one left by a run that was killed
// outright is removed by a run that writes a chart there a day later. A log
// is read in blocks of whole records.
std::unique_ptr<FileSystem> MakeHostFileSystem();

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_HOST_FILE_SYSTEM_H_
