#ifndef CONNBAR_APP_TEMPORARY_CHART_H_
#define CONNBAR_APP_TEMPORARY_CHART_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/chart_refusal.h"
#include "base/file_system.h"
#include "base/interruptions.h"
#include "base/process_identity.h"

namespace connbar {

// The name of a temporary chart: ".connbar-PID-UNIQUE.tmp", the process id
// and a unique part of when it was made (seconds since 1970 by the host's
// clock, 10 hex digits, "t") and 64 bits that no other node draws alike,
// so that nodes in containers (each process 1) or on hosts that share the
// folder never pick the same one. Its extension is one no board takes for
// a bulletin, also in an 8.3 view.
std::string TemporaryChartName(long process_id, std::int64_t made_seconds, std::uint64_t unique_bits);

// Whether a name is one TemporaryChartName could have made (or an earlier
// version, whose unique part was 16 hex digits of random bits).
bool IsTemporaryChartName(const std::string& name);

// When a temporary chart's name says it was made; none for a name without
// a time (an earlier version's).
std::optional<std::int64_t> TemporaryChartMadeSeconds(const std::string& name);

// What making a chart file takes of the world: the files, the
// interruption handler that removes a temporary, and who runs connbar.
struct ChartDisk {
  FileSystem& files;
  Interruptions& interruptions;
  const ProcessIdentity& identity;
  UserNameLookup user_name = [](std::uint32_t) { return std::string(); };
  TemporaryNameSources names = {};
};

// A temporary chart made, and its registration for removal on an interruption.
struct TemporaryChart {
  std::filesystem::path path;
  std::unique_ptr<WritableFile> file;
  int slot = -1;
};

// A new temporary chart in directory under a fresh name (another name is
// tried while one is taken). The name is registered for removal on an
// interruption before the file can exist, with interruptions held back
// until the create has answered, so that no signal leaves it behind; the
// registration is given back unless the file was made, and a name that
// cannot be registered is not made. Why not when none could be made: the
// system's failure, or the registration's refusal.
ChartMade<TemporaryChart> CreateTemporaryChart(ChartDisk& disk, const std::filesystem::path& directory);

// Removes the temporary charts of runs killed outright, once a folder per
// run: those a day older than fresh, a file just made in the same folder,
// so that the file system's own clock judges and a host whose clock runs
// ahead never takes another node's live temporary for a stale one. Only
// those whose name says they are a day older than fresh (or that say
// nothing of it, or a time ahead of it) are looked at: the live
// temporaries of many nodes beside it cost nothing.
class StaleTemporarySweep {
 public:
  void Once(FileSystem& files, const std::filesystem::path& directory, const std::filesystem::path& fresh);

 private:
  std::set<std::filesystem::path> swept_;
};

// The sweep itself, for one folder.
void RemoveStaleTemporaryCharts(FileSystem& files, const std::filesystem::path& directory,
                                const std::filesystem::path& fresh);

}  // namespace connbar

#endif  // CONNBAR_APP_TEMPORARY_CHART_H_
