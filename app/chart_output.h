#ifndef CONNBAR_APP_CHART_OUTPUT_H_
#define CONNBAR_APP_CHART_OUTPUT_H_

#include <string>

#include "app/notes.h"
#include "app/run_stop.h"
#include "app/temporary_chart.h"
#include "base/console.h"
#include "base/host_text.h"
#include "bbs/board_path.h"
#include "chart/chart_layout.h"

namespace connbar {

// One of the two bulletins: its file name, its console line, the stage an
// error line names, and how its bytes are drawn.
struct BulletinKind {
  const char* file_name;
  const char* console_text;
  const char* stage;
  std::string (*text)(LayoutKind, const ChartData&);
};

extern const BulletinKind kAsciiBulletin;  // CONNBAR.ASC
extern const BulletinKind kAnsiBulletin;   // CONNBAR.ANS

// Where the charts go, found once a run.
struct ChartTarget {
  const std::string& chart_dir;       // as CONFIG.PRO gives it: put before each chart's name
  const Result<ChartFolder>& folder;  // the folder it names, or why the charts cannot be placed
  const BoardPaths& paths;
  ChartDisk& disk;
  StaleTemporarySweep& sweep;  // of the run: each folder once
  HostEncoding host_text;      // the notes' encoding, into which the board's names go
  // The log could not be read: no bulletin is replaced, and each chart's
  // line shows only "   done", as for a chart that cannot be created.
  bool keep_bulletins = false;
};

// Replaces one bulletin with a chart in layout, with its console line:
// the chart is made beside it, written, and committed in its place. A
// chart that cannot be placed or made is skipped with a note (the board's
// path and the host path tried), its line showing only "   done"; a write
// or replace that fails stops the run, the old bulletin kept.
MaybeStop ReplaceBulletin(const BulletinKind& kind, Console& console, const ChartTarget& target,
                          const ChartLayout& layout, const ChartData& data, Notes& notes);

}  // namespace connbar

#endif  // CONNBAR_APP_CHART_OUTPUT_H_
