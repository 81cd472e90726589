#ifndef CONNBAR_APP_CHART_OUTPUT_H_
#define CONNBAR_APP_CHART_OUTPUT_H_

#include <string>
#include <string_view>
#include <vector>

#include "app/notes.h"
#include "app/report_options.h"
#include "app/run_stop.h"
#include "app/temporary_chart.h"
#include "base/console.h"
#include "base/host_text.h"
#include "bbs/board_path.h"
#include "chart/report_input.h"

namespace connbar {

// One output of a run: what asks for it (a flag of the options, or the
// file an option names; neither for the rate chart's pair, always
// written), where it goes (a bulletin's name in the chart folder, or that
// file), its console line, the stage an error line names, and how its
// bytes are drawn.
struct OutputRow {
  bool ReportOptions::*asked_by;
  std::optional<std::string> ReportOptions::*file;
  std::string_view bulletin;
  std::string_view console_text;
  std::string_view stage;
  std::string (*render)(const ReportInput&);
};

// Every output in the order a run writes them: the rate chart's bulletins,
// the activity bulletins, then the SVG, the Prometheus file and the JSON
// last, so that it can say what became of the others.
extern const std::vector<OutputRow> kOutputRows;

bool OutputAsked(const OutputRow& row, const ReportOptions& options);

// Where the charts go, found once a run.
struct ChartTarget {
  const std::string& chart_dir;  // as CONFIG.PRO gives it: put before each chart's name
  // The folder it names, or why the charts cannot be placed; none when the
  // log or the clock could not be read: then no output is replaced, and
  // each one's line shows only "   done", as for a chart that cannot be
  // created.
  const Placed<ChartFolder>* folder;
  ChartDisk& disk;
  StaleTemporarySweep& sweep;  // of the run: each folder once
  HostEncoding host_text;      // the notes' encoding, into which the board's names go
};

// Replaces one output with its console line: the new file is made beside
// the old one, written, and committed in its place. One that cannot be
// placed or made is skipped with a note (the board's path and the host
// path tried), its line showing only "   done"; a write or replace that
// fails stops the run, the old file kept. A bulletin's outcome is added to
// input.bulletins.
MaybeStop ReplaceOutput(const OutputRow& row, Console& console, const ChartTarget& target,
                        const ReportOptions& options, ReportInput& input, Notes& notes);

}  // namespace connbar

#endif  // CONNBAR_APP_CHART_OUTPUT_H_
