#include "app/run.h"

#include <functional>
#include <new>

#include "app/board_notes.h"
#include "app/chart_output.h"
#include "app/command_line.h"
#include "app/drive_variables.h"
#include "app/exit_codes.h"
#include "app/notes.h"
#include "app/record_count.h"
#include "app/run_stop.h"
#include "app/screens.h"
#include "app/summary.h"
#include "base/version.h"
#include "bbs/config_reader.h"
#include "bbs/connect_log.h"
#include "stats/activity.h"
#include "stats/civil_date.h"
#include "stats/rate_table.h"
#include "stats/report_stamp.h"

namespace connbar {
namespace {

// The console's first failure as the stop it is, if it has failed.
MaybeStop ConsoleStop(const Console& console) {
  const Status& status = console.status();
  if (status.ok()) return std::nullopt;
  return RunStop{kDeviceWriteFault, "console output", "standard output: " + ReasonWords(status)};
}

// What a run took from a board file: its value, or the note on why it
// gave none.
template <typename T>
struct BoardFileTaken {
  std::optional<T> value;
  std::string unread_note;
};

// A board file's reading taken into the run: a stop when it broke while it
// was read.
template <typename T>
MaybeStop TakeBoardFile(std::string_view stage, std::string_view title, BoardFileRead<T> read,
                        BoardFileTaken<T>& taken) {
  if (T* value = std::get_if<T>(&read)) {
    taken.value = std::move(*value);
    return std::nullopt;
  }
  std::variant<std::string, RunStop> unread = UnreadBoardFile(stage, title, std::get<BoardFileFailure>(read));
  if (RunStop* stop = std::get_if<RunStop>(&unread)) return std::move(*stop);
  taken.unread_note = std::move(std::get<std::string>(unread));
  return std::nullopt;
}

// The chart directory CONFIG.PRO names.
using ChartDirFound = BoardFileTaken<std::string>;

MaybeStop ReadingLine(World& world, const std::string& system_dir, BoardPaths& paths, ChartDirFound& found) {
  world.console.SetColour(Colour::kYellow);
  world.console.Write("Reading ");
  world.console.WriteHost(system_dir);
  world.console.Write("\\CONFIG.PRO");
  if (MaybeStop stop = TakeBoardFile("ReadChartDir", BoardFileTitle(system_dir, "CONFIG.PRO"),
                                     ReadChartDir(system_dir, paths, world.files, world.pause), found))
    return stop;
  WriteDone(world.console);
  world.console.EndLine();
  return ConsoleStop(world.console);
}

// The records the log holds.
using LogCounted = BoardFileTaken<std::int64_t>;

// The count stands on the line also when the log turns out broken: it is
// what was read.
MaybeStop AnalysingLine(World& world, const std::string& system_dir, BoardPaths& paths, CallStats& stats,
                        LogCounted& counted, const ActivityScan* activity) {
  constexpr std::string_view kAnalysing = "Analysing ", kLog = "\\BINLOG.PB";
  world.console.SetColour(Colour::kYellow);
  world.console.Write(kAnalysing);
  world.console.WriteHost(system_dir);
  world.console.Write(kLog);
  RecordCountDisplay count(world.console, world.steady_clock,
                           kAnalysing.size() + HostTextColumns(system_dir, world.host_text) + kLog.size());
  MaybeStop console_stop;
  std::int64_t records_read = 0;
  const auto progress = [&](std::int64_t records) {
    records_read = records;
    count.Show(records);
    console_stop = ConsoleStop(world.console);
    return console_stop ? Status::Failure(StatusKind::kIo, "") : Status::Ok();
  };
  BoardFileRead<std::int64_t> scan =
      ScanConnectLog(system_dir, paths, world.files, world.pause, stats, progress, activity);
  count.Finish(records_read);
  if (console_stop) return console_stop;
  if (MaybeStop stop =
          TakeBoardFile("ScanConnectLog", BoardFileTitle(system_dir, "BINLOG.PB"), std::move(scan), counted))
    return stop;
  WriteDone(world.console);
  world.console.SetColour(Colour::kYellow);
  world.console.EndLine();
  return ConsoleStop(world.console);
}

// The notes on board files not read: where the charts go only when they
// are then written, and no chart when the log was not read, since its
// charts would show no call at all.
void NoteUnreadBoardFiles(bool charts_wanted, const ChartDirFound& config, const LogCounted& log,
                          const std::function<bool()>& proboard_is_a_file, const std::string& system_dir,
                          Notes& notes) {
  if (!config.value && !log.value && proboard_is_a_file()) {
    // Both board files are missing because PROBOARD names a file: one note
    // says what to set instead.
    notes.Problem("PROBOARD=" + system_dir +
                  " is a file, not the board's system directory: set it to the folder that holds CONFIG.PRO "
                  "and BINLOG.PB" +
                  (charts_wanted ? "; no chart written, the bulletins stay as they were" : ""));
    return;
  }
  const bool charts_written = charts_wanted && log.value;
  if (!config.value) {
    notes.Problem(config.unread_note + (charts_written ? "; the charts go to the current directory" : ""));
  }
  if (!log.value) {
    notes.Problem(log.unread_note + (charts_wanted ? "; no chart written, the bulletins stay as they were"
                                                   : "; no calls counted"));
  }
}

// Whether PROBOARD names a regular file (CONFIG.PRO itself, say) rather
// than a folder.
bool ProboardIsAFile(const std::string& system_dir, BoardPaths& paths, FileSystem& files) {
  const Placed<std::filesystem::path> location = LocateBoardFile(system_dir, paths, files);
  const auto* path = std::get_if<std::filesystem::path>(&location);
  if (!path) return false;
  const Result<EntryInfo> info = files.Inspect(*path);
  return info.ok() && info->kind == EntryInfo::Kind::kFile;
}

void ShowVersion(Console& console) {
  console.Write("connbar " + std::string(kVersion));
  console.EndLine();
}

void NoteCommandLine(const Request& request, Notes& notes) {
  if (request.usage_error) notes.UsageError(*request.usage_error);
  for (const std::string& hint : request.hints) notes.Hint(hint);
}

// Each asked output's stage, then the console's: a stop from either ends
// the run.
MaybeStop OutputStages(World& world, const ChartTarget& target, const ReportOptions& options,
                       ReportInput& input, Notes& notes) {
  for (const OutputRow& row : kOutputRows) {
    if (!OutputAsked(row, options)) continue;
    if (MaybeStop stop = ReplaceOutput(row, world.console, target, options, input, notes)) return stop;
    if (MaybeStop stop = ConsoleStop(world.console)) return stop;
  }
  return std::nullopt;
}

// The clock read once, before anything else, for a run with report
// options: the window needs today, and every stamp of the run is this one.
std::optional<Result<LocalTime>> EarlyClockReading(World& world, const ReportOptions& options) {
  if (!options.Any()) return std::nullopt;
  return world.clock();
}

MaybeStop RunStages(World& world, Notes& notes) {
  Console& console = world.console;
  // The command line first: an unknown option reads, writes and draws nothing.
  const Request request = ReadCommandLine(world.params, world.host, world.current_folder);
  switch (request.kind) {
    case Request::Kind::kUsageError:
      NoteCommandLine(request, notes);
      return std::nullopt;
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
  const ReportOptions& options = request.options;
  const std::optional<Result<LocalTime>> early_clock = EarlyClockReading(world, options);
  BoardPaths paths = MakeBoardPaths(system_dir, ReadDriveVariables(world.environment), world.files.Rules());
  // A List's labels go into the bulletins, which are code page 437; the
  // sysop's labels are ASCII.
  std::optional<ChartLayout> layout = request.layout;
  if (layout) {
    for (ListRow& row : layout->list_rows) row.label = HostTextAsCp437(row.label, world.host_text);
  }

  ShowBanner(console);
  ChartDirFound config;
  if (MaybeStop stop = ReadingLine(world, system_dir, paths, config)) return stop;
  CallStats stats;
  const std::vector<ListRow> no_rows;
  const std::vector<ListRow>& list_rows = layout ? layout->list_rows : no_rows;
  stats.named_other_rates = ListedOtherRates(list_rows);
  LogCounted log;
  // With report options and a clock read, every record is read whole;
  // without, no output draws on the activity.
  Activity activity;
  std::optional<ActivityScan> activity_scan;
  if (early_clock && early_clock->ok()) {
    const LocalTime& today = **early_clock;
    activity_scan.emplace(
        ActivityScan{{DayNumber({today.year, today.month, today.day}), options.days}, activity});
  }
  if (MaybeStop stop =
          AnalysingLine(world, system_dir, paths, stats, log, activity_scan ? &*activity_scan : nullptr))
    return stop;
  NoteUnreadBoardFiles(
      layout.has_value(), config, log, [&] { return ProboardIsAFile(system_dir, paths, world.files); },
      system_dir, notes);
  ComputeShares(stats);

  const CallWindow window{activity_scan ? activity_scan->window.today : 0, options.days};
  if (layout) {
    // The charts carry the date: a clock that cannot give it (a 32-bit
    // time past 2038) replaces no bulletin, as a log not read does.
    const Result<LocalTime> now = early_clock ? *early_clock : world.clock();
    if (!now.ok() && log.value) {
      notes.Problem("the clock cannot be read or turned into a date (" + ReasonWords(now.status()) +
                    "); no chart written, the bulletins stay as they were");
    }
    const bool replace = log.value && now.ok();
    const LocalTime reading = now.ok() ? *now : LocalTime{1970, 1, 1, 0, 0};
    const ReportStamp stamp = TakeReportStamp(reading);
    // The chart folder is found once, for every chart; when no bulletin is
    // to be replaced, nothing is looked for.
    const std::string chart_dir = config.value.value_or("");
    std::optional<Placed<ChartFolder>> folder;
    if (replace) folder.emplace(LocateChartFolder(chart_dir, paths, world.files));
    ChartDisk disk{world.files, world.interruptions, world.identity, world.user_name, world.names};
    StaleTemporarySweep sweep;
    const ChartTarget target{chart_dir, folder ? &*folder : nullptr, disk, sweep, world.host_text};
    std::optional<std::int64_t> shown_days;
    // The window's days go into the rate chart's header.
    if (options.days) shown_days = activity.ShownDays(window.today);
    const ChartData data{stats, stamp, *layout, &options.labels, shown_days};
    const ActivityData activity_data{activity, stamp, window.today, options.days};
    ReportInput input{data,
                      activity_data,
                      reading,
                      system_dir,
                      {options.by_hour, options.by_weekday, options.by_day, options.by_node},
                      {},
                      {}};
    if (MaybeStop stop = OutputStages(world, target, options, input, notes)) return stop;
  }
  std::optional<std::string> window_line;
  if (options.Any()) {
    window_line = WindowLine(options, activity,
                             activity_scan ? std::optional<std::int64_t>(window.today) : std::nullopt);
  }
  PrintSummary(console, stats, options.labels, window_line);
  console.Finish();
  return ConsoleStop(console);
}

// A run that stopped: the notes gathered so far, then the Runtime error
// line on a row of its own, then what the sysop can do about it.
int Stopped(World& world, const Notes& notes, const RunStop& stop) {
  world.console.Abandon();
  notes.WriteTo(world.error_lines);
  world.error_lines("Runtime error " + std::to_string(stop.error_number) + " at " + stop.where + ".",
                    LinePriority::kFailure);
  if (!stop.reason.empty()) world.error_lines("connbar: " + stop.reason, LinePriority::kFailure);
  return stop.error_number;
}

}  // namespace

int RunConnbar(World& world) {
  Notes notes;
  MaybeStop stop;
  // Only running out of memory throws; anything else thrown is a fault of
  // the program, still ended here with its own number.
  try {
    stop = RunStages(world, notes);
  } catch (const std::bad_alloc&) {
    stop = RunStop{kHeapOverflow, "memory allocation", ""};
  } catch (const std::exception& failure) {
    stop = RunStop{kUnexpectedFailure, failure.what(), ""};
  }
  if (stop) return Stopped(world, notes, *stop);
  notes.WriteTo(world.error_lines);
  return notes.ExitCode();
}

}  // namespace connbar
