/*
 * Turns chart data into the two bulletin files and reports each on the console. Both public
 * functions hand a constant describing their file to Dispatch, which decides whether a chart is
 * written and prints the closing line. WriteChart finds the path, creates the new file and fills
 * it. A failure that does not stop the run comes back as the sysop's note after the closing line;
 * one that does is returned before it.
 */
#include "app/chart_output.h"

#include "app/chart_file.h"
#include "app/screens.h"
#include "bbs/board_file.h"
#include "chart/ansi_chart.h"
#include "chart/ascii_chart.h"

namespace connbar {
namespace {

struct ChartKind {
  const char* file_name;
  const char* console_text;
  const char* stage;
  std::string (*text)(ChartMode, const ChartData&);
};

constexpr ChartKind kAsciiChart = {"CONNBAR.ASC", "Writing ASCII - File : ", "WriteAsciiChart",
                                   AsciiChartText};
constexpr ChartKind kAnsiChart = {"CONNBAR.ANS", "Writing ANSI  - File : ", "WriteAnsiChart", AnsiChartText};

// The chart, if it can be placed and created; else why not.
Status WriteChart(const ChartKind& kind, ChartMode mode, Console& console, const ChartTarget& target,
                  const ChartData& data) {
  // Joined without a separator, so chart_dir must end in its own: "charts\" gives
  // "charts\CONNBAR.ASC".
  const std::string path = target.chart_dir + kind.file_name;
  // The board's name of the chart, as the notes, which are host text, show it.
  const std::string noted = BoardTextAsHost(path, target.host_text);
  const Result<std::filesystem::path> location = LocateChart(path, target.paths, target.files);
  if (!location.ok()) return location.status().WithReason("cannot place " + noted + ": " + location.reason());
  const std::string host_path = target.files.HostPathText(*location);
  const auto cannot_write = [&](const Status& failure) {
    return failure.WithReason("cannot write " + NoteFileName(noted, host_path) + ": " + failure.reason());
  };
  Result<std::unique_ptr<ChartFile>> chart = CreateChart(target.files, *location, target.sweep);
  if (!chart.ok()) return cannot_write(chart.status());
  // Printed once the new file exists; a failure from here on removes it.
  console.Write(kind.console_text + path);
  Status written =
      WriteChartBytes(**chart, kind.text(mode, data), {std::string(kind.stage) + " " + noted, host_path});
  // A refused replacement is worded like a failed create. A failure that stops the run already
  // carries the stage and host path, so it passes unchanged.
  if (!written.ok() && !written.stops_run()) return cannot_write(written);
  return written;
}

Status Dispatch(const ChartKind& kind, Console& console, const ChartTarget& target,
                const std::optional<ChartLayout>& layout, const ChartData& data) {
  if (!layout) return Status::Ok();
  Status written = Status::Ok();
  // With keep_bulletins set, the status stays Ok: the closing line is still printed and no note
  // arises here.
  if (!target.keep_bulletins) written = WriteChart(kind, layout->mode, console, target, data);
  if (written.stops_run()) return written;
  WriteDone(console);
  console.SetColour(Colour::kYellow);
  console.EndLine();
  return written;
}

}  // namespace

Status DispatchAsciiChart(Console& console, const ChartTarget& target,
                          const std::optional<ChartLayout>& layout, const ChartData& data) {
  return Dispatch(kAsciiChart, console, target, layout, data);
}

Status DispatchAnsiChart(Console& console, const ChartTarget& target,
                         const std::optional<ChartLayout>& layout, const ChartData& data) {
  return Dispatch(kAnsiChart, console, target, layout, data);
}

}  // namespace connbar
