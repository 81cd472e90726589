#ifndef CONNBAR_APP_CHART_FILE_H_
#define CONNBAR_APP_CHART_FILE_H_

#include <filesystem>
#include <memory>
#include <string_view>

#include "app/temporary_chart.h"
#include "base/file_system.h"
#include "bbs/board_path.h"

namespace connbar {

// What became of a chart committed: in its bulletin's place; kept out of it
// by a protection the system shows only by refusing the rename (a sticky
// folder: the sysop's, so the old bulletin stays and the run goes on); or
// failed, the old bulletin staying as it was.
struct Committed {
  enum class Outcome { kReplaced, kKept, kFailed };
  Outcome outcome = Outcome::kReplaced;
  Status failure = Status::Ok();  // why not replaced: connbar's words when kept, the system's when failed
};

// A chart being written: a new file of its own beside the bulletin it is to
// replace. Commit puts every byte on the disk and then the new file in the
// bulletin's place in one step. A chart destroyed uncommitted is removed,
// and the bulletin stays as it was.
class ChartFile {
 public:
  ChartFile(ChartDisk& disk, std::filesystem::path bulletin, TemporaryChart temporary);
  ~ChartFile();
  ChartFile(const ChartFile&) = delete;
  ChartFile& operator=(const ChartFile&) = delete;

  // Writes the bytes in blocks, each checked: a failure when any byte
  // could not be written.
  Status Write(std::string_view bytes);
  // Failed when the flush, the close or the replacement failed; the
  // bulletin then stays as it was. A replacement refused for want of a
  // right (a folder where only a file's owner may replace it) is the
  // sysop's protection: kept, the system's reason given.
  Committed Commit();

  WritableFile& file() { return *temporary_.file; }

 private:
  ChartDisk& disk_;
  std::filesystem::path bulletin_;
  TemporaryChart temporary_;
  bool open_ = true;
  bool committed_ = false;
};

// A new chart that is to replace the bulletin at place, with the bulletin's
// permissions (and, for root, its owner and group; a new bulletin made by
// root takes its folder's), or why the bulletin is left alone: connbar's
// refusal (a symbolic link or anything but a regular file in its place, a
// bulletin the sysop protected), or the system's failure (one this process
// may not write, its owner named where the mode would let the owner).
ChartMade<std::unique_ptr<ChartFile>> MakeChart(ChartDisk& disk, const ChartPlace& place,
                                                StaleTemporarySweep& sweep);

}  // namespace connbar

#endif  // CONNBAR_APP_CHART_FILE_H_
