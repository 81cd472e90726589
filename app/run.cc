#include "app/run.h"

#include <new>

#include "app/chart_output.h"
#include "app/command_line.h"
#include "app/notes.h"
#include "app/record_count.h"
#include "app/screens.h"
#include "app/summary.h"
#include "base/run_error.h"
#include "base/version.h"
#include "bbs/config_reader.h"
#include "bbs/connect_log.h"
#include "stats/rate_table.h"
#include "stats/report_stamp.h"

namespace connbar {
namespace {

std::string ReadingLine(World& world, const std::string& system_dir, const BoardPaths& paths,
                        bool charts_wanted, Notes& notes) {
  const std::string config = system_dir + "\\CONFIG.PRO";
  world.console.SetColour(Colour::kYellow);
  world.console.Write("Reading " + config);
  ChartDirReading reading = ReadChartDir(system_dir, paths, world.files);
  if (reading.unread) {
    notes.Problem(config + ": " + *reading.unread +
                  (charts_wanted ? "; the charts go to the current directory" : ""));
  }
  WriteDone(world.console);
  world.console.EndLine();
  return std::move(reading.chart_dir);
}

// Whether the log was read: a log that could not be opened replaces no
// bulletin, since its charts would show no call at all.
bool AnalysingLine(World& world, const std::string& system_dir, const BoardPaths& paths,
                   bool charts_wanted, CallStats& stats, Notes& notes) {
  const std::string text = "Analysing " + system_dir + "\\BINLOG.PB";
  world.console.SetColour(Colour::kYellow);
  world.console.Write(text);
  RecordCountDisplay count(world.console, world.steady_clock, text.size());
  const LogScan scan = ScanConnectLog(system_dir, paths, world.files, stats,
                                      [&](std::int64_t records) { count.Show(records); });
  count.Finish(scan.records);
  if (scan.unopened) {
    notes.Problem(system_dir + "\\BINLOG.PB: " + *scan.unopened +
                  (charts_wanted ? "; no chart written, the bulletins stay as they were"
                                 : "; no calls counted"));
  }
  WriteDone(world.console);
  world.console.SetColour(Colour::kYellow);
  world.console.EndLine();
  return !scan.unopened;
}

void ShowVersion(Console& console) {
  console.Write("connbar " + std::string(kVersion));
  console.EndLine();
}

void RunStages(World& world, Notes& notes) {
  Console& console = world.console;
  const Request request = RequestOf(world.params, world.dos_style_options);
  if (request != Request::kRun) {
    request == Request::kHelp ? ShowHelpScreen(console) : ShowVersion(console);
    console.Finish();
    return;
  }
  console.Clear();
  const std::optional<std::string> proboard = world.environment("PROBOARD");
  if (!proboard || proboard->empty()) {
    ShowMissingVariableScreen(console);
    console.Finish();
    notes.Problem(std::string(proboard ? "PROBOARD is empty" : "PROBOARD is not set") +
                  ": set it to the board's system directory, for example PROBOARD=/home/sysop/dos/pb");
    return;
  }
  if (world.params.empty()) {
    ShowUsageScreen(console);
    console.Finish();
    return;
  }
  const std::string& system_dir = *proboard;
  const BoardPaths paths = MakeBoardPaths(system_dir, world.environment, world.files.Rules());
  const std::optional<ChartMode> mode = SelectChartMode(world.params);
  for (const std::string& hint : CommandLineHints(world.params, mode)) notes.Hint(hint);

  ShowBanner(console);
  const std::string chart_dir = ReadingLine(world, system_dir, paths, mode.has_value(), notes);
  CallStats stats;
  if (mode == ChartMode::List) stats.NamedOtherRates = ListedOtherRates(world.params);
  const bool log_read = AnalysingLine(world, system_dir, paths, mode.has_value(), stats, notes);
  ComputeShares(stats);
  const ReportStamp stamp = TakeReportStamp(world.clock());

  const ChartTarget target{chart_dir, paths, world.files, /*keep_bulletins=*/!log_read};
  const ChartData data{stats, stamp, world.params};
  if (auto note = DispatchAsciiChart(console, target, data)) notes.Problem(*note);
  if (auto note = DispatchAnsiChart(console, target, data)) notes.Problem(*note);
  PrintSummary(console, stats);
  console.Finish();
}

// A run that stopped: the notes gathered so far, then the Runtime error
// line on a row of its own, then what the sysop can do about it.
int Stopped(World& world, const Notes& notes, const RunError& error) {
  world.console.Abandon();
  notes.WriteTo(world.error_lines);
  world.error_lines(error.what());
  if (!error.detail().empty()) world.error_lines("connbar: " + error.detail());
  return error.number();
}

}  // namespace

int RunConnbar(World& world) {
  Notes notes;
  try {
    RunStages(world, notes);
  } catch (const RunError& error) {
    return Stopped(world, notes, error);
  } catch (const std::bad_alloc&) {
    return Stopped(world, notes, RunError(kHeapOverflow, "memory allocation"));
  } catch (const std::exception& failure) {
    return Stopped(world, notes, RunError(kUnexpectedFailure, failure.what()));
  }
  notes.WriteTo(world.error_lines);
  return notes.ExitCode();
}

}  // namespace connbar
