#include "app/run.h"

#include "app/chart_output.h"
#include "app/record_count.h"
#include "app/screens.h"
#include "app/summary.h"
#include "base/run_error.h"
#include "bbs/config_reader.h"
#include "bbs/connect_log.h"
#include "stats/rate_table.h"
#include "stats/report_stamp.h"

namespace connbar {
namespace {

// What degraded without stopping the run, told to the sysop at its end.
class Notes {
 public:
  void Add(const std::string& note) { lines_.push_back("connbar: " + note); }
  void WriteTo(const ErrorLineWriter& error_lines) const {
    for (const std::string& line : lines_) error_lines(line);
  }

 private:
  std::vector<std::string> lines_;
};

void WriteDone(Console& console) {
  console.SetColour(Colour::kLightRed);
  console.Write("   done");
}

std::string ReadingLine(World& world, const std::string& system_dir, const BoardPaths& paths,
                        bool charts_wanted, Notes& notes) {
  const std::string config = system_dir + "\\CONFIG.PRO";
  world.console.SetColour(Colour::kYellow);
  world.console.Write("Reading " + config);
  ChartDirReading reading = ReadChartDir(system_dir, paths, world.files);
  if (reading.unopened) {
    notes.Add(config + ": " + *reading.unopened +
              (charts_wanted ? "; the charts go to the current directory" : ""));
  }
  WriteDone(world.console);
  world.console.EndLine();
  return std::move(reading.chart_dir);
}

void AnalysingLine(World& world, const std::string& system_dir, const BoardPaths& paths,
                   CallStats& stats, Notes& notes) {
  const std::string text = "Analysing " + system_dir + "\\BINLOG.PB";
  world.console.SetColour(Colour::kYellow);
  world.console.Write(text);
  RecordCountDisplay count(world.console, world.steady_clock, text.size());
  const LogScan scan = ScanConnectLog(system_dir, paths, world.files, stats,
                                      [&](std::int64_t records) { count.Show(records); });
  count.Finish(scan.records);
  if (scan.unopened) notes.Add(system_dir + "\\BINLOG.PB: " + *scan.unopened + "; no calls counted");
  WriteDone(world.console);
  world.console.SetColour(Colour::kYellow);
  world.console.EndLine();
}

void RunStages(World& world, Notes& notes) {
  Console& console = world.console;
  console.Clear();
  const std::optional<std::string> proboard = world.environment("PROBOARD");
  if (!proboard || proboard->empty()) {
    ShowMissingVariableScreen(console);
    console.Finish();
    return;
  }
  if (world.params.empty()) {
    ShowUsageScreen(console);
    console.Finish();
    return;
  }
  const std::string& system_dir = *proboard;
  const BoardPaths paths = MakeBoardPaths(system_dir, world.environment);
  const std::optional<ChartMode> mode = SelectChartMode(world.params);

  ShowBanner(console);
  const std::string chart_dir = ReadingLine(world, system_dir, paths, mode.has_value(), notes);
  CallStats stats;
  if (mode == ChartMode::List) stats.NamedOtherRates = ListedOtherRates(world.params);
  AnalysingLine(world, system_dir, paths, stats, notes);
  ComputeShares(stats);
  const ReportStamp stamp = TakeReportStamp(world.clock());

  const ChartTarget target{chart_dir, paths, world.files};
  const ChartData data{stats, stamp, world.params};
  if (auto note = DispatchAsciiChart(console, target, data)) notes.Add(*note);
  if (auto note = DispatchAnsiChart(console, target, data)) notes.Add(*note);
  PrintSummary(console, stats);
  console.Finish();
}

}  // namespace

int RunConnbar(World& world) {
  Notes notes;
  try {
    RunStages(world, notes);
    notes.WriteTo(world.error_lines);
    return 0;
  } catch (const RunError& error) {
    notes.WriteTo(world.error_lines);
    world.error_lines(error.what());
    return error.number();
  }
}

}  // namespace connbar
