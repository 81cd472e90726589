#include "app/chart_output.h"

#include "app/board_notes.h"
#include "app/chart_file.h"
#include "app/exit_codes.h"
#include "app/screens.h"
#include "chart/activity_chart.h"
#include "chart/ansi_chart.h"
#include "chart/ascii_chart.h"

namespace connbar {
namespace {

constexpr char kAscii[] = "Writing ASCII - File : ";
constexpr char kAnsi[] = "Writing ANSI  - File : ";

std::string RateAscii(const ReportInput& in) { return AsciiChartText(in.chart); }
std::string RateAnsi(const ReportInput& in) { return AnsiChartText(in.chart); }
std::string HourAscii(const ReportInput& in) { return AsciiColumnChartText(HourChart(in.activity)); }
std::string HourAnsi(const ReportInput& in) { return AnsiColumnChartText(HourChart(in.activity)); }
std::string WeekAscii(const ReportInput& in) { return AsciiRowChartText(WeekChart(in.activity)); }
std::string WeekAnsi(const ReportInput& in) { return AnsiRowChartText(WeekChart(in.activity)); }
std::string DaysAscii(const ReportInput& in) { return AsciiColumnChartText(DaysChart(in.activity)); }
std::string DaysAnsi(const ReportInput& in) { return AnsiColumnChartText(DaysChart(in.activity)); }
std::string NodeAscii(const ReportInput& in) { return AsciiRowChartText(NodeChart(in.activity)); }
std::string NodeAnsi(const ReportInput& in) { return AnsiRowChartText(NodeChart(in.activity)); }

}  // namespace

const std::vector<OutputRow> kOutputRows = {
    {nullptr, nullptr, "CONNBAR.ASC", kAscii, "WriteAsciiChart", RateAscii},
    {nullptr, nullptr, "CONNBAR.ANS", kAnsi, "WriteAnsiChart", RateAnsi},
    {&ReportOptions::by_hour, nullptr, "CONNHOUR.ASC", kAscii, "WriteAsciiChart", HourAscii},
    {&ReportOptions::by_hour, nullptr, "CONNHOUR.ANS", kAnsi, "WriteAnsiChart", HourAnsi},
    {&ReportOptions::by_weekday, nullptr, "CONNWEEK.ASC", kAscii, "WriteAsciiChart", WeekAscii},
    {&ReportOptions::by_weekday, nullptr, "CONNWEEK.ANS", kAnsi, "WriteAnsiChart", WeekAnsi},
    {&ReportOptions::by_day, nullptr, "CONNDAYS.ASC", kAscii, "WriteAsciiChart", DaysAscii},
    {&ReportOptions::by_day, nullptr, "CONNDAYS.ANS", kAnsi, "WriteAnsiChart", DaysAnsi},
    {&ReportOptions::by_node, nullptr, "CONNNODE.ASC", kAscii, "WriteAsciiChart", NodeAscii},
    {&ReportOptions::by_node, nullptr, "CONNNODE.ANS", kAnsi, "WriteAnsiChart", NodeAnsi},
    {nullptr, &ReportOptions::svg, "", "Writing SVG   - File : ", "WriteSvgChart", SvgChartText},
    {nullptr, &ReportOptions::prom, "", "Writing Prom  - File : ", "WritePromFile", PrometheusText},
    {nullptr, &ReportOptions::json, "", "Writing JSON  - File : ", "WriteJsonSummary", JsonSummaryText},
};

namespace {

constexpr char kOldBulletinKept[] = "; the old bulletin is kept";
constexpr char kOldFileKept[] = "; the old file is kept";

// Where an output goes: its host path, the name its notes and console
// line give it, and whether the console line shows host text.
struct OutputPlace {
  ChartPlace place;
  std::string shown;  // for the console: the board's text of a bulletin, the host's of a file
  std::string noted;  // for the notes: host text
  bool host_text = false;
};

// The output made, written and committed; a note when it was skipped, a
// stop when its write or replace failed.
MaybeStop WriteAndCommit(const OutputRow& row, const OutputPlace& place, Console& console,
                         const ChartTarget& target, ReportInput& input, Notes& notes) {
  FileSystem& files = target.disk.files;
  const std::string host_path = files.HostPathText(place.place.Path());
  const bool bulletin = row.file == nullptr;
  const char* kept = bulletin ? kOldBulletinKept : kOldFileKept;
  const std::string cannot_write = "cannot write " + NoteFileName(place.noted, host_path) + ": ";
  const auto outcome = [&](bool replaced) {
    if (bulletin) input.bulletins.push_back({host_path, replaced});
  };
  ChartMade<std::unique_ptr<ChartFile>> made = MakeChart(target.disk, place.place, target.sweep);
  if (const auto* not_made = std::get_if<ChartNotMade>(&made)) {
    notes.Problem(cannot_write + NotMadeWords(*not_made));
    outcome(false);
    return std::nullopt;
  }
  ChartFile& chart = *std::get<std::unique_ptr<ChartFile>>(made);
  // Printed once the new file exists; a failure from here on removes it.
  console.Write(row.console_text);
  if (place.host_text) {
    console.WriteHost(place.shown);
  } else {
    console.Write(place.shown);
  }
  const auto stop = [&](const Status& failure) {
    return RunStop{kDiskWriteError, std::string(row.stage) + " " + place.noted,
                   host_path + ": " + ReasonWords(failure) + kept};
  };
  input.notes = notes.Texts();
  if (Status written = chart.Write(row.render(input)); !written.ok()) return stop(written);
  const Committed committed = chart.Commit();
  switch (committed.outcome) {
    case Committed::Outcome::kReplaced:
      outcome(true);
      break;
    case Committed::Outcome::kKept:
      notes.Problem(cannot_write + committed.failure.reason() + kept);
      outcome(false);
      break;
    case Committed::Outcome::kFailed:
      return stop(committed.failure);
  }
  return std::nullopt;
}

// A bulletin's place in the chart folder, or the note on why it has none.
std::optional<OutputPlace> BulletinPlace(const OutputRow& row, const ChartTarget& target, ReportInput& input,
                                         Notes& notes) {
  const std::string board_name = target.chart_dir + std::string(row.bulletin);
  // The board's name of the chart, as the notes, which are host text, show it.
  const std::string noted = BoardTextAsHost(board_name, target.host_text);
  if (const auto* not_placed = std::get_if<NotPlaced>(target.folder)) {
    notes.Problem("cannot place " + noted + ": " + UnplacedWords(*not_placed));
    input.bulletins.push_back({noted, false});
    return std::nullopt;
  }
  const ChartFolder& folder = std::get<ChartFolder>(*target.folder);
  return OutputPlace{ChartPlaceIn(folder, row.bulletin, target.disk.files), board_name, noted, false};
}

}  // namespace

bool OutputAsked(const OutputRow& row, const ReportOptions& options) {
  if (row.file) return (options.*row.file).has_value();
  return row.asked_by == nullptr || options.*row.asked_by;
}

MaybeStop ReplaceOutput(const OutputRow& row, Console& console, const ChartTarget& target,
                        const ReportOptions& options, ReportInput& input, Notes& notes) {
  if (target.folder) {
    std::optional<OutputPlace> place;
    if (row.file) {
      // The command line made the name whole: its folder and name are
      // taken apart here, once.
      const std::string& file = *(options.*row.file);
      const std::filesystem::path path = target.disk.files.HostPath(file);
      place = OutputPlace{{path.parent_path(), path.filename()}, file, file, true};
    } else {
      place = BulletinPlace(row, target, input, notes);
    }
    if (place) {
      if (MaybeStop stop = WriteAndCommit(row, *place, console, target, input, notes)) return stop;
    }
  }
  WriteDone(console);
  console.SetColour(Colour::kYellow);
  console.EndLine();
  return std::nullopt;
}

}  // namespace connbar
