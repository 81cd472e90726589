#include "app/chart_output.h"

#include "app/board_notes.h"
#include "app/chart_file.h"
#include "app/exit_codes.h"
#include "app/screens.h"
#include "chart/ansi_chart.h"
#include "chart/ascii_chart.h"

namespace connbar {

const BulletinKind kAsciiBulletin = {"CONNBAR.ASC", "Writing ASCII - File : ", "WriteAsciiChart",
                                     AsciiChartText};
const BulletinKind kAnsiBulletin = {"CONNBAR.ANS", "Writing ANSI  - File : ", "WriteAnsiChart",
                                    AnsiChartText};

namespace {

constexpr char kOldBulletinKept[] = "; the old bulletin is kept";

// The chart made, written and committed; a note when it was skipped, a
// stop when its write or replace failed.
MaybeStop WriteAndCommit(const BulletinKind& kind, Console& console, const ChartTarget& target,
                         const ChartLayout& layout, const ChartData& data, Notes& notes) {
  const std::string board_name = target.chart_dir + kind.file_name;
  // The board's name of the chart, as the notes, which are host text, show it.
  const std::string noted = BoardTextAsHost(board_name, target.host_text);
  FileSystem& files = target.disk.files;
  if (!target.folder.ok()) {
    notes.Problem("cannot place " + noted + ": " +
                  UnplacedWords(board_name, target.folder.status(), target.paths, files));
    return std::nullopt;
  }
  const std::filesystem::path location = ChartPathIn(*target.folder, kind.file_name, files);
  const std::string host_path = files.HostPathText(location);
  const std::string cannot_write = "cannot write " + NoteFileName(noted, host_path) + ": ";
  Result<std::unique_ptr<ChartFile>> chart = MakeChart(target.disk, location, target.sweep);
  if (!chart.ok()) {
    notes.Problem(cannot_write + ReasonWords(chart.status()));
    return std::nullopt;
  }
  // Printed once the new file exists; a failure from here on removes it.
  console.Write(kind.console_text + board_name);
  const auto stop = [&](const Status& failure) {
    return RunStop{kDiskWriteError, std::string(kind.stage) + " " + noted,
                   host_path + ": " + ReasonWords(failure) + kOldBulletinKept};
  };
  if (Status written = (*chart)->Write(kind.text(layout.kind, data)); !written.ok()) return stop(written);
  const Status committed = (*chart)->Commit();
  if (committed.kind() == StatusKind::kKept) {
    notes.Problem(cannot_write + committed.reason() + kOldBulletinKept);
  } else if (!committed.ok()) {
    return stop(committed);
  }
  return std::nullopt;
}

}  // namespace

MaybeStop ReplaceBulletin(const BulletinKind& kind, Console& console, const ChartTarget& target,
                          const ChartLayout& layout, const ChartData& data, Notes& notes) {
  if (!target.keep_bulletins) {
    if (MaybeStop stop = WriteAndCommit(kind, console, target, layout, data, notes)) return stop;
  }
  WriteDone(console);
  console.SetColour(Colour::kYellow);
  console.EndLine();
  return std::nullopt;
}

}  // namespace connbar
