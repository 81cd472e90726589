#ifndef CONNBAR_PLATFORM_TEMPORARY_CHARTS_H_
#define CONNBAR_PLATFORM_TEMPORARY_CHARTS_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "base/status.h"

namespace connbar {

// The name of a temporary chart: ".connbar-PID-RANDOM.tmp", the process id
// and 64 bits from the OS's random source, so that nodes in containers
// (each process 1) or on hosts that share the folder never pick the same
// one. Its extension is one no board takes for a bulletin, also in an 8.3
// view.
std::string TemporaryChartName();

// Whether a name is one TemporaryChartName could have made.
bool IsTemporaryChartName(const std::string& name);

// What an attempt to create a temporary chart under one name came to: made,
// the name taken by another file, or a failure with the system's reason.
struct TemporaryCreation {
  enum class Outcome { kCreated, kNameTaken, kFailed };
  Outcome outcome;
  Status failure;  // of a name taken or a failure
};

struct TemporaryChart {
  std::filesystem::path path;
  int slot;  // its registration for removal on an interruption
};

// A new temporary chart in directory, made by create under a fresh name
// (another name is tried while create finds one taken). The name is
// registered for removal on an interruption before the file can exist,
// with interruptions held back until create has answered, so that no
// signal leaves it behind; a name that cannot be registered is not made.
// Why not when create failed or the name could not be registered.
Result<TemporaryChart> CreateTemporaryChart(
    const std::filesystem::path& directory,
    const std::function<TemporaryCreation(const std::filesystem::path&)>& create);

// Removes the temporary charts of runs killed outright, once a folder per
// run: those a day older than fresh, a file just made in the same folder,
// so that the file system's own clock judges and a host whose clock runs
// ahead never takes another node's live temporary for a stale one.
class StaleTemporarySweep {
 public:
  void Once(const std::filesystem::path& directory, const std::filesystem::path& fresh);

 private:
  std::set<std::filesystem::path> swept_;
};

// The sweep itself, for one folder.
void RemoveStaleTemporaryCharts(const std::filesystem::path& directory,
                                const std::filesystem::path& fresh);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_TEMPORARY_CHARTS_H_
