#include "app/run.h"

#include <new>

#include "app/chart_output.h"
#include "app/command_line.h"
#include "app/notes.h"
#include "app/record_count.h"
#include "app/screens.h"
#include "app/summary.h"
#include "base/exit_codes.h"
#include "base/version.h"
#include "bbs/board_file.h"
#include "bbs/config_reader.h"
#include "bbs/connect_log.h"
#include "stats/rate_table.h"
#include "stats/report_stamp.h"

namespace connbar {
namespace {

// The console's first failure as the one that stops the run, or Ok.
Status ConsoleStop(const Console& console) {
  const Status& status = console.status();
  if (status.ok()) return Status::Ok();
  return status.WithReason("standard output: " + status.reason())
      .StoppingRun(kDeviceWriteFault, "console output");
}

// The chart directory, or why CONFIG.PRO gave none.
Result<std::string> ReadingLine(World& world, const std::string& system_dir, const BoardPaths& paths) {
  world.console.SetColour(Colour::kYellow);
  world.console.Write("Reading ");
  world.console.WriteHost(system_dir);
  world.console.Write("\\CONFIG.PRO");
  Result<std::string> chart_dir = ReadChartDir(system_dir, paths, world.files);
  if (chart_dir.status().stops_run()) return chart_dir;
  WriteDone(world.console);
  world.console.EndLine();
  return chart_dir;
}

// The records read, or why the log could not be opened. The count stands
// on the line also when the log turns out broken: it is what was read.
Result<std::int64_t> AnalysingLine(World& world, const std::string& system_dir, const BoardPaths& paths,
                                   CallStats& stats) {
  constexpr std::string_view kAnalysing = "Analysing ", kLog = "\\BINLOG.PB";
  world.console.SetColour(Colour::kYellow);
  world.console.Write(kAnalysing);
  world.console.WriteHost(system_dir);
  world.console.Write(kLog);
  RecordCountDisplay count(world.console, world.steady_clock,
                           kAnalysing.size() + HostTextColumns(system_dir, world.host_text) + kLog.size());
  std::int64_t records_read = 0;
  const auto progress = [&](std::int64_t records) {
    records_read = records;
    count.Show(records);
    return ConsoleStop(world.console);
  };
  Result<std::int64_t> scan = ScanConnectLog(system_dir, paths, world.files, stats, progress);
  if (scan.status().stops_run()) {
    count.Finish(records_read);
    return scan;
  }
  count.Finish(scan.ok() ? *scan : 0);
  WriteDone(world.console);
  world.console.SetColour(Colour::kYellow);
  world.console.EndLine();
  return scan;
}

// The notes on board files not read: where the charts go only when they
// are then written, and no chart when the log was not read, since its
// charts would show no call at all.
void NoteUnreadBoardFiles(bool charts_wanted, const Result<std::string>& chart_dir,
                          const Result<std::int64_t>& scan, Notes& notes) {
  const bool charts_written = charts_wanted && scan.ok();
  if (!chart_dir.ok()) {
    notes.Problem(chart_dir.reason() + (charts_written ? "; the charts go to the current directory" : ""));
  }
  if (!scan.ok()) {
    notes.Problem(scan.reason() + (charts_wanted ? "; no chart written, the bulletins stay as they were"
                                                 : "; no calls counted"));
  }
}

void ShowVersion(Console& console) {
  console.Write("connbar " + std::string(kVersion));
  console.EndLine();
}

// A chart stage's outcome: a failure that stops the run (the chart's or the
// console's) is returned, one that skipped the chart becomes its note.
Status AfterChart(const Status& written, const Console& console, Notes& notes) {
  if (written.stops_run()) return written;
  if (!written.ok()) notes.Problem(written.reason());
  return ConsoleStop(console);
}

void NoteCommandLine(const Request& request, Notes& notes) {
  for (const CommandLineNote& note : request.notes) {
    note.usage_error ? notes.UsageError(note.text) : notes.Hint(note.text);
  }
}

Status RunStages(World& world, Notes& notes) {
  Console& console = world.console;
  // The command line first: a usage error reads, writes and draws nothing.
  const Request request = ReadCommandLine(world.params, world.host);
  switch (request.kind) {
    case Request::Kind::kUsageError:
      NoteCommandLine(request, notes);
      return Status::Ok();
    case Request::Kind::kHelp:
    case Request::Kind::kShowVersion:
      request.kind == Request::Kind::kHelp ? ShowHelpScreen(console, world.host) : ShowVersion(console);
      console.Finish();
      return ConsoleStop(console);
    case Request::Kind::kRun:
      break;
  }
  console.Clear();
  const std::optional<std::string> proboard = world.environment("PROBOARD");
  if (!proboard || proboard->empty()) {
    ShowMissingVariableScreen(console);
    console.Finish();
    notes.Problem(std::string(proboard ? "PROBOARD is empty" : "PROBOARD is not set") +
                  ": set it to the board's system directory, for example " +
                  (world.host == HostKind::kWindows ? "set PROBOARD=C:\\PB" : "PROBOARD=/home/sysop/dos/pb"));
    return ConsoleStop(console);
  }
  NoteCommandLine(request, notes);
  if (request.words.empty()) {
    ShowUsageScreen(console);
    console.Finish();
    return ConsoleStop(console);
  }
  const std::string& system_dir = *proboard;
  const BoardPaths paths = MakeBoardPaths(system_dir, world.environment, world.files.Rules());
  // A List's labels go into the bulletins, which are code page 437.
  std::optional<ChartLayout> layout = request.layout;
  if (layout) {
    for (ListRow& row : layout->list_rows) row.label = HostTextAsCp437(row.label, world.host_text);
  }

  ShowBanner(console);
  const Result<std::string> chart_dir = ReadingLine(world, system_dir, paths);
  if (chart_dir.status().stops_run()) return chart_dir.status();
  if (Status stop = ConsoleStop(console); !stop.ok()) return stop;
  CallStats stats;
  const std::vector<ListRow> no_rows;
  const std::vector<ListRow>& list_rows = layout ? layout->list_rows : no_rows;
  stats.named_other_rates = ListedOtherRates(list_rows);
  const Result<std::int64_t> scan = AnalysingLine(world, system_dir, paths, stats);
  if (scan.status().stops_run()) return scan.status();
  if (Status stop = ConsoleStop(console); !stop.ok()) return stop;
  NoteUnreadBoardFiles(layout.has_value(), chart_dir, scan, notes);
  ComputeShares(stats);
  const ReportStamp stamp = TakeReportStamp(world.clock());

  const std::string chart_dir_text = chart_dir.ok() ? *chart_dir : "";
  StaleTemporarySweep sweep;
  const ChartTarget target{chart_dir_text,
                           paths,
                           world.files,
                           sweep,
                           world.host_text,
                           /*keep_bulletins=*/!scan.ok()};
  const ChartData data{stats, stamp, list_rows};
  if (Status stop = AfterChart(DispatchAsciiChart(console, target, layout, data), console, notes);
      !stop.ok()) {
    return stop;
  }
  if (Status stop = AfterChart(DispatchAnsiChart(console, target, layout, data), console, notes);
      !stop.ok()) {
    return stop;
  }
  PrintSummary(console, stats);
  console.Finish();
  return ConsoleStop(console);
}

// A run that stopped: the notes gathered so far, then the Runtime error
// line on a row of its own, then what the sysop can do about it.
int Stopped(World& world, const Notes& notes, const Status& stop) {
  world.console.Abandon();
  notes.WriteTo(world.error_lines);
  world.error_lines("Runtime error " + std::to_string(stop.error_number()) + " at " + stop.where() + ".",
                    LinePriority::kFailure);
  if (!stop.reason().empty()) world.error_lines("connbar: " + stop.reason(), LinePriority::kFailure);
  return stop.error_number();
}

Status Unexpected(int error_number, std::string where) {
  return Status::Failure(StatusKind::kIo, "").StoppingRun(error_number, std::move(where));
}

}  // namespace

int RunConnbar(World& world) {
  Notes notes;
  Status outcome = Status::Ok();
  // Only running out of memory throws; anything else thrown is a fault of
  // the program, still ended here with its own number.
  try {
    outcome = RunStages(world, notes);
  } catch (const std::bad_alloc&) {
    outcome = Unexpected(kHeapOverflow, "memory allocation");
  } catch (const std::exception& failure) {
    outcome = Unexpected(kUnexpectedFailure, failure.what());
  }
  if (outcome.stops_run()) return Stopped(world, notes, outcome);
  notes.WriteTo(world.error_lines);
  return notes.ExitCode();
}

}  // namespace connbar
