#ifndef CONNBAR_APP_CHART_FILE_H_
#define CONNBAR_APP_CHART_FILE_H_

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/temporary_chart.h"
#include "base/file_system.h"

namespace connbar {

// A chart being written: a new file of its own beside the bulletin it is to
// replace. Commit puts every byte on the disk and then the new file in the
// bulletin's place in one step. A chart destroyed uncommitted is removed,
// and the bulletin stays as it was.
class ChartFile {
 public:
  ChartFile(FileSystem& files, std::filesystem::path bulletin, TemporaryChart temporary);
  ~ChartFile();
  ChartFile(const ChartFile&) = delete;
  ChartFile& operator=(const ChartFile&) = delete;

  // A failure when any byte could not be written.
  Status Write(std::string_view bytes);
  // A failure when the flush, the close or the replacement failed; the
  // bulletin then stays as it was. A replacement the system refuses (a
  // folder where only a file's owner may replace it) is the sysop's
  // protection: kind kKept.
  Status Commit();

  WritableFile& file() { return *temporary_.file; }

 private:
  FileSystem& files_;
  std::filesystem::path bulletin_;
  TemporaryChart temporary_;
  bool open_ = true;
  bool committed_ = false;
};

// A new chart that is to replace the bulletin at path, with the bulletin's
// permissions (and, for root, its owner and group), or why the bulletin
// is left alone: a symbolic link or anything but a regular file in its
// place is refused, a bulletin the sysop protected (read-only,
// append-only, immutable) is kept (kind kKept), and one this process may
// not write is left as the system says.
Result<std::unique_ptr<ChartFile>> CreateChart(FileSystem& files, const std::filesystem::path& path,
                                               StaleTemporarySweep& sweep);

// A chart as its error line and note name it: the stage and the board's
// name of the bulletin ("WriteAnsiChart C:\PB\TXTFILES\CONNBAR.ANS"), and
// the bulletin's host path.
struct ChartFileName {
  std::string where;
  std::string host_path;
};

// Writes a chart's bytes to its new file in blocks, each write checked, and
// puts it in the bulletin's place. A failed write or commit is a failure
// that stops the run (kDiskWriteError), its reason the host path and the
// system's words; the bulletin then stays as it was. A replacement the
// system refused keeps the bulletin without stopping the run (kind kKept,
// its reason saying the old bulletin is kept).
[[nodiscard]] Status WriteChartBytes(ChartFile& file, std::string_view bytes, const ChartFileName& name);

}  // namespace connbar

#endif  // CONNBAR_APP_CHART_FILE_H_
