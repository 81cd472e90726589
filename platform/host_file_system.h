#ifndef CONNBAR_PLATFORM_HOST_FILE_SYSTEM_H_
#define CONNBAR_PLATFORM_HOST_FILE_SYSTEM_H_

#include <filesystem>
#include <memory>
#include <string>

#include "base/file_system.h"

namespace connbar {

// The files of this machine. A chart is written to a temporary file in the
// chart's own folder, ".connbar-PID-N.tmp", and renamed over the bulletin
// once every byte is on the disk; one left by a run that was killed outright
// is removed by the next run that writes a chart there, an hour later.
std::unique_ptr<FileSystem> MakeHostFileSystem();

// The name of a temporary chart of this process, never the same twice, with
// an extension no board takes for a bulletin, also in an 8.3 view.
std::string TemporaryChartName();

// Removes the temporary charts in directory that are an hour old or older.
void RemoveStaleTemporaryCharts(const std::filesystem::path& directory);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_HOST_FILE_SYSTEM_H_
