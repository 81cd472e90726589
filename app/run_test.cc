/*
 * Drives RunConnbar from command line to exit code, with files, clock, environment, console and
 * error stream all held in memory. Each test lays out a board in `files`, sets what the run is to
 * meet, calls Run, and then compares the exit code with the console's log, the error lines and the
 * bytes of the charts. File calls pass through `faulty` to `files`, so a failure can be injected
 * while `files.log` still tells what was done. The fixture lives through a whole test, so one that
 * runs several cases must clear or replace what the run before left behind.
 */
#include "app/run.h"

#include "base/version.h"

#include <gtest/gtest.h>

#include "testing/expected_screens.h"
#include "testing/fake_file_system.h"
#include "testing/fake_interruptions.h"
#include "testing/faulty_file_system.h"
#include "testing/recording_console.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

using testing::ConfigRecord;
using testing::LogRecords;

// The parentheses matter: braces would make a string of two characters, the first of them with the
// value 80, instead of 80 copies of the rule's byte.
const std::string kRule(80, '\xC4');

// A run in memory: a board at /board (or where PROBOARD says) whose charts
// go to /board/TXT/, a recording console and the error lines it writes.
class InMemoryRun : public ::testing::Test {
 protected:
  // Lays the two board files and the chart folder where the default PROBOARD points. It removes
  // nothing, so charts or links put there by an earlier case stay until a test erases them or
  // assigns `files` anew.
  void WriteBoard(const std::string& log, const std::string& chart_dir = "/board/TXT/") {
    files.AddFile("/board/CONFIG.PRO", ConfigRecord(chart_dir));
    files.AddFile("/board/BINLOG.PB", log);
    files.AddDirectory("/board/TXT");
  }

  // Builds a new World for each call. Its environment, clock and error callbacks reach the fixture
  // through `this`, so a change to `variables` or `clock` counts from the next run on, without any
  // further set-up.
  int Run(std::vector<std::string> params, testing::RecordingConsole& on) {
    World world{
        .params = std::move(params),
        .environment = [this](const std::string& name) -> std::optional<std::string> {
          // An absent name and an empty value stay distinct here: absent gives nullopt, empty
          // gives an empty string. The notes "is not set" and "is empty" depend on that
          // difference.
          const auto it = variables.find(name);
          if (it == variables.end()) return std::nullopt;
          return it->second;
        },
        .clock = [this]() -> Result<LocalTime> {
          // Stores the length of the file log at the moment of reading, which turns the order of
          // events into a number: 0 means the clock was read before any logged file call, 2 means
          // after two of them.
          clock_read_after.push_back(files.log.size());
          return clock;
        },
        .steady_clock = [] { return std::chrono::steady_clock::time_point{}; },
        .console = on,
        .files = faulty,
        .interruptions = interruptions,
        .identity = identity,
        .user_name = [](std::uint32_t user) { return user == 0 ? std::string("root") : std::string(); },
        .error_lines =
            [this](std::string_view line, LinePriority priority) {
              // The line is copied into a string because the view need not outlive the call.
              error_lines.emplace_back(line);
              priorities.push_back(priority);
            },
        .host = host,
        .host_text = HostEncoding::kCp437,
        .names = {},
        .current_folder = "/"};
    return RunConnbar(world);
  }

  // Uses the fixture's own console, whose log goes on growing from run to run. A test that
  // compares a whole screen after several runs passes a new console to the other overload.
  int Run(std::vector<std::string> params) { return Run(std::move(params), console); }

  std::map<std::string, std::string> variables = {{"PROBOARD", "/board"}};
  // This fixed time appears in the charts as " 5 Mar 1995", the day padded to two columns. As it
  // does not move, two runs over the same log give the same bytes, which lets a test compare a
  // chart with one made earlier.
  Result<LocalTime> clock = LocalTime{1995, 3, 5, 9, 7};
  std::vector<std::size_t> clock_read_after;  // how many file calls were logged at each reading
  testing::FakeFileSystem files;
  // Must stay declared after `files`, since members are initialised in the order of declaration
  // and this one is built on the other.
  testing::FaultyFileSystem faulty{files};
  testing::FakeInterruptions interruptions;
  ProcessIdentity identity{4242, true, 1000, 0644};
  testing::RecordingConsole console;
  std::vector<std::string> error_lines;
  std::vector<LinePriority> priorities;
  HostKind host = HostKind::kPosix;
};

using testing::Lines;

// Numbers in brackets are colours and "|" is a line end. The bounds given to Lines are inclusive:
// 0, 0 is the blinking first line alone, and a single 1 takes the rest, drawn in the same yellow
// after a second colour call that ends the blinking.
const std::string kMissingVariableScreen = "[clear][14 blink]" +
                                           Lines(testing::kMissingVariableLines, "|", 0, 0) + "[14]" +
                                           Lines(testing::kMissingVariableLines, "|", 1) + "[finish]";

TEST_F(InMemoryRun, MissingOrEmptyProboardShowsTheMissingVariableScreenAndExits1) {
  for (const auto& proboard : {std::optional<std::string>(), std::optional<std::string>("")}) {
    variables.clear();
    // The first round leaves the name out altogether and the second sets it to nothing. Both must
    // give the same screen and exit code, and differ only in the words of the note.
    if (proboard) variables["PROBOARD"] = *proboard;
    testing::RecordingConsole screen;
    error_lines.clear();
    EXPECT_EQ(Run({"ALL"}, screen), 1);
    EXPECT_EQ(screen.log, kMissingVariableScreen);
    EXPECT_EQ(error_lines, std::vector<std::string>{std::string("connbar: PROBOARD ") +
                                                    (proboard ? "is empty" : "is not set") +
                                                    ": set it to the board's system directory, for example "
                                                    "PROBOARD=/home/sysop/dos/pb"});
  }
  // Checked once after both rounds, as the file log is not cleared between them: without a board
  // directory neither run may touch the file system.
  EXPECT_TRUE(files.log.empty());
}

// The lines of a screen the recording console logged, colours left out.
std::vector<std::string> ScreenLines(std::string log) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < log.size(); ++i) {
    // A bracketed mark is skipped whole: `i` lands on the "]" and the loop's own step moves past
    // it, so "[14]Usage|" yields "Usage". The text of the screen itself must therefore contain no
    // "[".
    if (log[i] == '[') {
      i = log.find(']', i);
    } else if (log[i] == '|') {
      lines.push_back(line);
      line.clear();
    } else {
      line += log[i];
    }
  }
  // What follows the last "|" is left out of the result, so a row counts only once its line has
  // been ended.
  return lines;
}

// --help is one screen that tells how connbar is called on this host.
TEST_F(InMemoryRun, HelpAndVersionNeedNoBoard) {
  // With PROBOARD gone, exit 0 below proves that help and version are answered before the board is
  // looked for.
  variables.clear();
  const struct {
    std::vector<std::string> params;
    HostKind host;
    // The two lists keep the hosts apart: a word wanted on one, such as "man connbar", is unwanted
    // on the other, so a line written for the wrong host fails the test even if the right one is
    // there too.
    std::vector<std::string> wanted, unwanted;
  } cases[] = {
      {{"--help"}, HostKind::kPosix, {"CONNBAR_DRIVE_C", "The manual: man connbar"}, {"/?", "connbar.txt"}},
      {{"-h", "ALL"}, HostKind::kPosix, {"The manual: man connbar"}, {}},
      {{"/?"},
       HostKind::kWindows,
       {"/?", "set PROBOARD=C:\\PB", "connbar.txt", "CONNBAR_DRIVE_C"},
       {"man connbar"}},
      {{"--help"}, HostKind::kWindows, {"connbar.txt", "CONNBAR_DRIVE_C"}, {"man connbar"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params[0]);
    testing::RecordingConsole screen;
    host = c.host;
    EXPECT_EQ(Run(c.params, screen), 0);
    const std::vector<std::string> lines = ScreenLines(screen.log);
    // The limits of 24 rows and 79 columns keep the help on one 80 by 24 terminal, with the last
    // column free so that a full row does not wrap.
    EXPECT_LE(lines.size(), 24u) << screen.log;
    std::string text;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 79u) << line;
      text += line + "\n";
    }
    EXPECT_TRUE(text.starts_with("connbar " + std::string(kVersion) + " - charts the connect rates")) << text;
    // These parts must appear on both hosts. A new option belongs in this list as well as on the
    // help screen, or its loss from the screen would go unnoticed.
    for (const char* part :
         {"Usage: connbar ALL ", "connbar NORM", "connbar FOUND", "connbar RATE RATE...", "--version",
          "Exit status: 0 ", "2 no layout or an unknown option", "PROBOARD", "NO_COLOR", "--days N",
          "--label RATE=TEXT", "--activity", "--by-hour", "--by-weekday", "--by-day", "--by-node",
          "--svg FILE", "--prom FILE", "--json FILE"}) {
      EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    for (const std::string& part : c.wanted) EXPECT_NE(text.find(part), std::string::npos) << part;
    for (const std::string& part : c.unwanted) EXPECT_EQ(text.find(part), std::string::npos) << part;
  }
  testing::RecordingConsole version;
  EXPECT_EQ(Run({"--version"}, version), 0);
  // The exact log shows that the version is one bare line, with no clearing and no colour, fit to
  // be read by a script.
  EXPECT_EQ(version.log, "connbar " + std::string(kVersion) + "|[finish]");
  EXPECT_TRUE(files.log.empty());
  EXPECT_TRUE(error_lines.empty());
  // Elsewhere "/?" is a word like any other: a run without PROBOARD.
  host = HostKind::kPosix;
  EXPECT_EQ(Run({"/?"}), 1);
  EXPECT_EQ(console.log, kMissingVariableScreen);
  EXPECT_EQ(error_lines,
            std::vector<std::string>{
                "connbar: PROBOARD is not set: set it to the board's system directory, for example "
                "PROBOARD=/home/sysop/dos/pb"});
  // The same failure on the other host must give an example in that host's form, a `set` command
  // with a drive letter instead of a slash path.
  error_lines.clear();
  host = HostKind::kWindows;
  EXPECT_EQ(Run({"ALL"}), 1);
  EXPECT_EQ(error_lines,
            std::vector<std::string>{
                "connbar: PROBOARD is not set: set it to the board's system directory, for example "
                "set PROBOARD=C:\\PB"});
}

TEST_F(InMemoryRun, NoParameterShowsTheUsageScreen) {
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(console.log, "[clear][13 blink]" + Lines(testing::kUsageLines, "|", 0, 3) + "[14]" +
                             Lines(testing::kUsageLines, "|", 4, 9) + "[10]" +
                             Lines(testing::kUsageLines, "|", 10, 15) + "[11]" +
                             Lines(testing::kUsageLines, "|", 16) + "[finish]");
  // PROBOARD is set in this test, yet no file call is logged: without a layout the run ends at the
  // usage screen.
  EXPECT_TRUE(files.log.empty());
  EXPECT_EQ(error_lines, std::vector<std::string>{"connbar: no layout given: name ALL, NORM, FOUND or two or "
                                                  "more rates; see connbar --help"});
}

TEST_F(InMemoryRun, ACompletedRunInStageOrder) {
  // Six records, two of them with rate 0, so the count shown while reading is 6 even though fewer
  // calls have a rate to chart.
  WriteBoard(LogRecords({2400, 2400, 2400, 9600, 0, 0}));
  EXPECT_EQ(Run({"ALL"}), 0);
  // The mark [4,27] is the row and column of the count. The banner and its rule take rows 1 and 2,
  // CONFIG.PRO row 3 and the log row 4; "Analysing /board\BINLOG.PB" is 26 characters long, so
  // column 27 is the first one free. The count is padded to five columns, hence "    6".
  const std::string expected = "[clear][14]" + testing::kTitle +
                               "[11] - calls charted by connect rate, ASC & ANS|"
                               "[15]" +
                               kRule +
                               "|"
                               "[14]Reading /board\\CONFIG.PRO[12]   done|"
                               "[14]Analysing /board\\BINLOG.PB[4,27]    6[12]   done[14]|"
                               "Writing ASCII - File : /board/TXT/CONNBAR.ASC[12]   done[14]|"
                               "Writing ANSI  - File : /board/TXT/CONNBAR.ANS[12]   done[14]|"
                               "[15]" +
                               kRule + "|[11]" + Lines(testing::kSixCallsSummaryRows, "|") + "[15]" + kRule +
                               "|"
                               "[14]" +
                               testing::kTitle + " [12]   done[14]|[finish]";
  EXPECT_EQ(console.log, expected);
  // Searching backwards from position 0 can match at the start alone, so this tests how the file
  // begins.
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC").rfind("Baudrate Statistic generated on  5 Mar 1995", 0),
            0u);
  EXPECT_TRUE(error_lines.empty());
}

// A run looks each name up once: both board files lie in one folder, and
// so do both charts.
TEST_F(InMemoryRun, EachNameIsLookedUpOnceARun) {
  WriteBoard(LogRecords({2400}));
  ASSERT_EQ(Run({"ALL"}), 0);
  // Indexing the map gives 0 for a name not looked up, so each of these fails both when a lookup
  // is repeated and when it is missing. The last name is in small letters although the file is
  // stored as CONFIG.PRO, since that is the form asked for first.
  EXPECT_EQ(files.inspections["/board"], 1);
  EXPECT_EQ(files.inspections["/board/TXT"], 1);
  EXPECT_EQ(files.inspections["/board/config.pro"], 1);
}

// A clock that cannot be read (a 32-bit time past 2038) never dates a
// chart 1969: no bulletin is replaced, the note names the clock's failure,
// and the summary is shown all the same.
TEST_F(InMemoryRun, AClockThatCannotBeReadReplacesNoBulletin) {
  WriteBoard(LogRecords({2400}));
  // One chart exists and the other does not, so the test covers both sides: the old file keeps its
  // bytes and no new one appears.
  files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
  clock = Status::Failure(StatusKind::kIo, "Value too large for defined data type");
  EXPECT_EQ(Run({"ALL"}), 1);
  EXPECT_EQ(error_lines,
            std::vector<std::string>{"connbar: the clock cannot be read or turned into a date (Value "
                                     "too large for defined data type); no chart written, the "
                                     "bulletins stay as they were"});
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"), "old ascii");
  EXPECT_FALSE(files.entries.contains("/board/TXT/CONNBAR.ANS"));
  // Charts are created under another name and renamed into place, so the absence of any create
  // call shows that none was even begun.
  EXPECT_FALSE(files.Logged("create "));
  EXPECT_NE(console.log.find("Total"), std::string::npos) << "the summary is shown";
}

// The clock is read once a run: after the log without report options, as
// always; with one, first, so that the window and every stamp share it. A
// clock not read with options replaces nothing either.
TEST_F(InMemoryRun, TheClockIsReadOnceAndFirstOnlyWithReportOptions) {
  WriteBoard(LogRecords({2400}));
  ASSERT_EQ(Run({"ALL"}), 0);
  EXPECT_EQ(clock_read_after, std::vector<std::size_t>{2}) << "after CONFIG.PRO and BINLOG.PB were opened";
  // Both logs must be cleared before the next run. The readings would otherwise pile up, and the
  // file calls of the first run would make the expected 0 a larger number.
  clock_read_after.clear();
  files.log.clear();
  ASSERT_EQ(Run({"ALL", "--days", "7"}), 0);
  EXPECT_EQ(clock_read_after, std::vector<std::size_t>{0}) << "before anything was opened";
  clock_read_after.clear();
  files.log.clear();
  clock = Status::Failure(StatusKind::kIo, "Value too large for defined data type");
  // The JSON file counts as output too: without a date it is not written, just as the bulletins
  // are not.
  EXPECT_EQ(Run({"ALL", "--by-hour", "--json", "/board/run.json"}), 1);
  EXPECT_EQ(clock_read_after, std::vector<std::size_t>{0});
  EXPECT_FALSE(files.Logged("create "));
  EXPECT_FALSE(files.entries.contains("/board/run.json"));
}

// Names are remembered by the whole path they were looked for in: a board
// in a folder named as its parent, charting into one named so too, is
// found where it is.
TEST_F(InMemoryRun, AFolderNamedAsItsParentIsFoundWhereItIs) {
  variables["PROBOARD"] = "/x/PB/PB";
  files.AddFile("/x/PB/PB/CONFIG.PRO", ConfigRecord("/x/PB/PB/TXT/TXT/"));
  files.AddFile("/x/PB/PB/BINLOG.PB", LogRecords({2400}));
  files.AddDirectory("/x/PB/PB/TXT/TXT");
  // A decoy one level up. If folders were remembered by their last name alone, "PB" or "TXT" could
  // lead here instead of to the nested folder.
  files.AddDirectory("/x/PB/TXT");
  EXPECT_EQ(Run({"ALL"}), 0) << ::testing::PrintToString(error_lines);
  EXPECT_TRUE(files.entries.contains("/x/PB/PB/TXT/TXT/CONNBAR.ASC"));
  EXPECT_TRUE(files.entries.contains("/x/PB/PB/TXT/TXT/CONNBAR.ANS"));
}

TEST_F(InMemoryRun, TheRecordCountNeverCoversAPath) {
  // With this path the line is 38 characters long (10 for "Analysing ", 28 for the name), so a
  // count placed at column 27 would overwrite the end of it. The console marks the position after
  // the path and goes back to the mark.
  const std::string long_dir = "/home/sysop/dos/pb";
  variables["PROBOARD"] = long_dir;
  files.AddFile(long_dir + "/CONFIG.PRO", ConfigRecord(""));
  files.AddFile(long_dir + "/BINLOG.PB", LogRecords(std::vector<std::int32_t>(6, 2400)));
  // A single rate is no layout, hence exit 2, but the log is read all the same and its count is
  // drawn.
  EXPECT_EQ(Run({"2400"}), 2);
  EXPECT_NE(console.log.find("[14]Analysing " + long_dir + "\\BINLOG.PB[mark][at mark] 6[12]   done"),
            std::string::npos)
      << console.log;

  // A console that cannot place text gets the count once, behind the path. Six digits overflow the
  // usual five columns, and a blank must still part them from the name.
  testing::RecordingConsole plain(/*places_text=*/false);
  files.AddFile(long_dir + "/BINLOG.PB", LogRecords(std::vector<std::int32_t>(123456, 2400)));
  EXPECT_EQ(Run({"2400"}, plain), 2);
  EXPECT_NE(plain.log.find("\\BINLOG.PB 123456[12]   done"), std::string::npos) << plain.log;
}

TEST_F(InMemoryRun, ATruncatedLogStopsTheRunWithoutDoneAndSaysWhatIsWrong) {
  // One record of 200 bytes and one byte more make 201 bytes, so 1 byte of a second record is left
  // over. The whole record is still counted, but the line gets no "done".
  WriteBoard(LogRecords({2400}) + "x");
  EXPECT_EQ(Run({"ALL", "9600"}), 100);
  EXPECT_TRUE(console.log.ends_with("[14]Analysing /board\\BINLOG.PB[4,27]    1[abandon]")) << console.log;
  // The note on the ignored word comes before the stop, in the order the run met them. The first
  // line of the stop shows the path as the console does, with a backslash, and the second shows
  // the host's own path. The outer parentheses keep the commas of the list from splitting the
  // macro's arguments.
  EXPECT_EQ(error_lines,
            (std::vector<std::string>{
                "connbar: ignored after ALL: 9600", "Runtime error 100 at ScanConnectLog /board\\BINLOG.PB.",
                "connbar: /board/BINLOG.PB is 201 bytes: its last record is cut short, 1 byte of 200"}));
}

// A log cut short after its first block: the count left on the line is
// every whole record read, on a terminal (where the last block came too
// soon to be drawn) as in the plain form.
TEST_F(InMemoryRun, TheCountBeforeError100IsEveryWholeRecordRead) {
  // The file holds 468 records and 57 bytes of another, 93,657 bytes in all. The first block gives
  // 327 whole records, and the other 141 bring the count to 468.
  WriteBoard(LogRecords(std::vector<std::int32_t>(468, 2400)) + std::string(57, 'x'));
  EXPECT_EQ(Run({"ALL"}), 100);
  EXPECT_TRUE(console.log.ends_with("[14]Analysing /board\\BINLOG.PB[4,27]  327[4,27]  468[abandon]"))
      << console.log;
  testing::RecordingConsole plain(/*places_text=*/false);
  // The plain form cannot redraw a number, so the intermediate 327 is absent and just the final
  // count is written.
  EXPECT_EQ(Run({"ALL"}, plain), 100);
  EXPECT_TRUE(plain.log.ends_with("[14]Analysing /board\\BINLOG.PB  468[abandon]")) << plain.log;
}

// Every end comes back from the run as its exit code, with the notes
// gathered before it.
TEST_F(InMemoryRun, AnyFailureEndsWithItsNumberAndTheNotesSoFar) {
  // The failures here are exceptions and not statuses. Running out of memory has a number and
  // place of its own, while any other exception becomes 217 with its own text as the place.
  WriteBoard(LogRecords({2400}));
  const struct {
    std::exception_ptr failure;
    int exit_code;
    std::string line;
  } cases[] = {
      {std::make_exception_ptr(std::bad_alloc()), 203, "Runtime error 203 at memory allocation."},
      {std::make_exception_ptr(std::runtime_error("a broken invariant")), 217,
       "Runtime error 217 at a broken invariant."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exit_code);
    // The console fails at its 30th call, well into the run, so the note on the ignored word has
    // been gathered and must come out ahead of the error.
    testing::RecordingConsole failing(true, 30);
    failing.failure = c.failure;
    error_lines.clear();
    EXPECT_EQ(Run({"FOUND", "x"}, failing), c.exit_code);
    EXPECT_EQ(error_lines, (std::vector<std::string>{"connbar: ignored after FOUND: x", c.line}));
    // A run that breaks off leaves the console by "abandon", where a completed one ends in
    // "finish".
    EXPECT_TRUE(failing.log.ends_with("[abandon]"));
  }
}

// Where a failing console or disk stops the run, each chart is the old one
// or, once it was put in place, the whole new one: never a part.
TEST_F(InMemoryRun, AStoppedRunLeavesEveryChartWholeOldOrWholeNew) {
  WriteBoard(LogRecords({2400, 9600}));
  // The trial run supplies both yardsticks: the bytes of a whole new chart, and the number of
  // console calls, each of which is then made to fail in turn.
  ASSERT_EQ(Run({"FOUND"}), 0);
  const std::string new_ascii = files.Bytes("/board/TXT/CONNBAR.ASC");
  const std::string new_ansi = files.Bytes("/board/TXT/CONNBAR.ANS");
  const int console_calls = console.calls;
  for (int fail_call = 1; fail_call <= console_calls; ++fail_call) {
    SCOPED_TRACE(::testing::Message() << "console call " << fail_call << " fails");
    // The old charts and both logs are put back for each round. A rename left in the log from the
    // round before would make `committed` true for a chart this round did not replace.
    files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
    files.AddFile("/board/TXT/CONNBAR.ANS", "old ansi");
    files.log.clear();
    error_lines.clear();
    testing::RecordingConsole failing(true, fail_call);
    // Nothing is made once the console has failed: the run stops at the
    // end of the stage it failed in.
    faulty.before = [&](testing::FileCall call, int) {
      if (call == testing::FileCall::kCreate) {
        EXPECT_TRUE(failing.status().ok()) << "a chart made after stdout died";
      }
    };
    EXPECT_EQ(Run({"FOUND"}, failing), 160);
    EXPECT_EQ(error_lines, (std::vector<std::string>{"Runtime error 160 at console output.",
                                                     "connbar: standard output: Broken pipe"}));
    // The blank before the path makes this match the target of a rename. Whether that call was
    // logged then decides which bytes the chart must have, so the test need not know at which
    // console call each chart is put in place.
    const auto committed = [&](const std::string& path) { return files.Logged("rename ", " " + path); };
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"),
              committed("/board/TXT/CONNBAR.ASC") ? new_ascii : "old ascii");
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ANS"),
              committed("/board/TXT/CONNBAR.ANS") ? new_ansi : "old ansi");
  }
  // The hook holds a reference to `failing`, which ended with the loop, so it must be removed
  // before the next run creates a file.
  faulty.before = nullptr;
  // The first write belongs to the ASCII chart and the second to the ANSI chart. If write 1 fails,
  // both old charts remain, as the run stops before the second; if write 2 fails, the ASCII chart
  // is already the new one and the ANSI chart is still the old.
  for (int fail_write = 1; fail_write <= 2; ++fail_write) {
    files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
    files.AddFile("/board/TXT/CONNBAR.ANS", "old ansi");
    faulty.Fail(testing::FileCall::kWrite, Status::Failure(StatusKind::kIo, "Input/output error"), fail_write,
                fail_write);
    error_lines.clear();
    EXPECT_EQ(Run({"FOUND"}), 101);
    const std::string chart = fail_write == 1 ? "ASCII" : "ANSI";
    const std::vector<std::string> expected =
        fail_write == 1
            ? std::vector<std::string>{"Runtime error 101 at WriteAsciiChart /board/TXT/CONNBAR.ASC.",
                                       "connbar: /board/TXT/CONNBAR.ASC: Input/output error; the old "
                                       "bulletin is kept"}
            : std::vector<std::string>{
                  "Runtime error 101 at WriteAnsiChart /board/TXT/CONNBAR.ANS.",
                  "connbar: /board/TXT/CONNBAR.ANS: Input/output error; the old bulletin is kept"};
    EXPECT_EQ(error_lines, expected);
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"), fail_write == 1 ? "old ascii" : new_ascii);
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ANS"), "old ansi");
  }
}

// A replace that fails stops the run with error 101, as a failed write
// does; only one refused for want of a right (a sticky folder) keeps the
// bulletin and goes on. A file system gone read-only is a disk in
// trouble, not a protection.
TEST_F(InMemoryRun, ARenameRefusedKeepsTheBulletinAndOneOnAReadOnlyFileSystemIsError101) {
  const struct {
    Status failure;
    // The two tiers side by side: 101 ends the run at once, 1 leaves a note and lets it go on to
    // the next chart.
    int exit_code;
    std::vector<std::string> lines;
  } cases[] = {
      {Status::Failure(StatusKind::kReadOnlyFs, "Read-only file system"),
       101,
       {"Runtime error 101 at WriteAsciiChart /board/TXT/CONNBAR.ASC.",
        "connbar: /board/TXT/CONNBAR.ASC: Read-only file system; the old bulletin is kept"}},
      {Status::Failure(StatusKind::kNoAccess, "Operation not permitted"),
       1,
       {"connbar: cannot write /board/TXT/CONNBAR.ASC: replacing it was refused (Operation not permitted); "
        "the old bulletin is kept"}},
  };
  // The order of the cases matters. The board is not emptied between them, so the case that stops
  // has to come first: the one that goes on creates CONNBAR.ANS, which would then still be there
  // for the check at the end of the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure.reason());
    WriteBoard(LogRecords({2400}));
    files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
    // Just the first rename fails, the one for the ASCII chart, so the ANSI chart could be put in
    // place if the run got that far.
    faulty.Fail(testing::FileCall::kRename, c.failure, 1, 1);
    error_lines.clear();
    EXPECT_EQ(Run({"ALL"}), c.exit_code);
    EXPECT_EQ(error_lines, c.lines);
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"), "old ascii");
    EXPECT_EQ(files.entries.contains("/board/TXT/CONNBAR.ANS"), c.exit_code == 1);
  }
}

// A run that completed without doing all it was asked says why on the
// error stream and exits 1; a run that did all of it says nothing.
TEST_F(InMemoryRun, WhatDidNotGetDoneIsToldAndExits1) {
  struct Case {
    const char* what;
    // Changes a board that is already complete, so each case states just what is wrong with it.
    // The variables are likewise added to the default PROBOARD or replace it.
    std::function<void(testing::FakeFileSystem&)> board;
    std::map<std::string, std::string> variables;
    std::vector<std::string> lines;
    int exit_code = 1;
  };
  const std::string log = LogRecords({2400});
  // Returns the function that writes the file, so that a case can name a chart directory in one
  // word. The directory is captured by value because the returned function outlives this call.
  const auto config = [](const std::string& chart_dir) {
    return [chart_dir](auto& f) { f.AddFile("/board/CONFIG.PRO", ConfigRecord(chart_dir)); };
  };
  const Case cases[] = {
      {"all is well",
       [&](auto& f) { f.AddFile("/board/CONFIG.PRO", ConfigRecord("/board/TXT/")); },
       {},
       {},
       0},
      {"a mistyped PROBOARD",
       [](auto& f) { f.entries.clear(); },
       {{"PROBOARD", "/bord"}},
       {"connbar: /bord/config.pro: No such file or directory",
        "connbar: /bord/binlog.pb: No such file or directory; no chart written, the bulletins stay as "
        "they were"}},
      {"a PROBOARD that names CONFIG.PRO itself",
       [](auto&) {},
       {{"PROBOARD", "/board/CONFIG.PRO"}},
       {"connbar: PROBOARD=/board/CONFIG.PRO is a file, not the board's system directory: set it to the "
        "folder "
        "that holds CONFIG.PRO and BINLOG.PB; no chart written, the bulletins stay as they were"}},
      {"a log that is a directory",
       [&](auto& f) {
         config("/board/TXT/")(f);
         // The log laid by WriteBoard has to go before a directory can take its name.
         f.entries.erase("/board/BINLOG.PB");
         f.AddDirectory("/board/BINLOG.PB");
       },
       {},
       {"connbar: /board/BINLOG.PB: not a regular file; no chart written, the bulletins stay as they "
        "were"}},
      {"an empty CONFIG.PRO",
       [](auto& f) { f.AddFile("/board/CONFIG.PRO", ""); },
       {},
       {"connbar: /board/CONFIG.PRO: an empty file; the charts go to the current directory"}},
      {"an unmapped drive",
       config("D:\\BBS\\"),
       {},
       {"connbar: cannot place D:\\BBS\\CONNBAR.ASC: drive D: is not mapped; set CONNBAR_DRIVE_D to its host "
        "directory",
        "connbar: cannot place D:\\BBS\\CONNBAR.ANS: drive D: is not mapped; set CONNBAR_DRIVE_D to its host "
        "directory"}},
      {"a drive mapped to no directory",
       config("D:\\BBS\\"),
       {{"CONNBAR_DRIVE_D", "/x"}},
       {"connbar: cannot place D:\\BBS\\CONNBAR.ASC: CONNBAR_DRIVE_D=/x is no directory",
        "connbar: cannot place D:\\BBS\\CONNBAR.ANS: CONNBAR_DRIVE_D=/x is no directory"}},
      {"a directory and a symbolic link in place of the charts",
       [&](auto& f) {
         config("D:\\TXT\\")(f);
         f.Add("/board/TXT/CONNBAR.ASC", testing::FakeFileSystem::Kind::kDirectory);
         f.Add("/board/TXT/CONNBAR.ANS", testing::FakeFileSystem::Kind::kLink);
       },
       {{"CONNBAR_DRIVE_D", "/board"}},
       {"connbar: cannot write D:\\TXT\\CONNBAR.ASC (/board/TXT/CONNBAR.ASC): not a regular file",
        "connbar: cannot write D:\\TXT\\CONNBAR.ANS (/board/TXT/CONNBAR.ANS): a symbolic link"}},
      {"only CONNBAR.ANS cannot be written",
       [&](auto& f) {
         config("/board/TXT/")(f);
         f.Add("/board/TXT/CONNBAR.ANS", testing::FakeFileSystem::Kind::kLink);
       },
       {},
       {"connbar: cannot write /board/TXT/CONNBAR.ANS: a symbolic link"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigning to the same object, rather than making another, keeps `faulty` working on the
    // files each case sees.
    files = {};
    WriteBoard(log);
    files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
    files.AddFile("/board/TXT/CONNBAR.ANS", "old ansi");
    // Runs after the default board and old charts are in place, as it may replace or erase any of
    // them.
    c.board(files);
    variables = {{"PROBOARD", "/board"}};
    for (const auto& [name, value] : c.variables) variables[name] = value;
    error_lines.clear();
    testing::RecordingConsole screen;
    EXPECT_EQ(Run({"FOUND"}, screen), c.exit_code);
    EXPECT_EQ(error_lines, c.lines);
  }
}

TEST_F(InMemoryRun, ALogThatCannotBeReadReplacesNoBulletin) {
  // CONFIG.PRO is there but no log is, so the chart directory is known and yet there is nothing
  // sound to chart.
  files.AddFile("/board/CONFIG.PRO", ConfigRecord("/board/TXT/"));
  files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
  files.AddFile("/board/TXT/CONNBAR.ANS", "old ansi");
  EXPECT_EQ(Run({"FOUND"}), 1);
  // The two chart stages still write their "done", but without a file name in front, since neither
  // wrote a file.
  EXPECT_NE(console.log.find("[14]Analysing /board\\BINLOG.PB[12]   done[14]|"
                             "[12]   done[14]|[12]   done[14]|[15]"),
            std::string::npos)
      << console.log;
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"), "old ascii");
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ANS"), "old ansi");
  EXPECT_FALSE(files.Logged("create "));

  // An empty log is a log: a new board's charts show no call.
  files.AddFile("/board/BINLOG.PB", "");
  error_lines.clear();
  EXPECT_EQ(Run({"FOUND"}), 0);
  EXPECT_TRUE(error_lines.empty());
  // The number is padded to five columns, which gives the wide gap before the 0. Zero calls is a
  // valid result and replaces the old charts, unlike a log that cannot be read.
  EXPECT_NE(files.Bytes("/board/TXT/CONNBAR.ASC").find("for the last     0 Calls"), std::string::npos);
}

// What the sysop may have meant is told, and the run goes on as it would;
// a command line that names no layout, or an option connbar does not know,
// is a usage error: exit 2.
TEST_F(InMemoryRun, NotesOnTheCommandLineAndUsageErrors) {
  const std::string see_help = "; see connbar --help";
  const struct {
    std::vector<std::string> params;
    std::vector<std::string> lines;
    int exit_code;
    // Cases that leave this out run as on a POSIX host. It matters for words with a slash: "/x"
    // after 2400 is an unknown option on Windows, but elsewhere it is a second word of the list
    // and gets a row with 0 calls.
    HostKind host = HostKind::kPosix;
  } cases[] = {
      {{"found"},
       {"connbar: no chart written: found is no layout; layouts are ALL, NORM, FOUND in capitals, or two "
        "or more rates" +
        see_help},
       2},
      {{"28800"},
       {"connbar: no chart written: 28800: one rate is no layout: name two or more rates, or ALL, NORM, "
        "FOUND" +
        see_help},
       2},
      {{"ALL", "-v"}, {"connbar: -v is no option of connbar" + see_help}, 2},
      {{"2400", "/x"}, {"connbar: /x is no option of connbar" + see_help}, 2, HostKind::kWindows},
      {{"FOUND", "--", "-v"}, {"connbar: ignored after FOUND: -v"}, 0},
      {{"2400", "/x"}, {"connbar: /x is no rate; its row shows 0 calls"}, 0},
      {{"NORM", "2400", "9600"}, {"connbar: ignored after NORM: 2400 9600"}, 0},
      {{"2400", "FOO", "33600", "96OO"},
       {"connbar: FOO is no rate; its row shows 0 calls", "connbar: 96OO is no rate; its row shows 0 calls"},
       0},
      {{"ALL"}, {}, 0},
      {{"2400", "9600"}, {}, 0},
  };
  WriteBoard(LogRecords({2400}));
  // An ignored word or a word that is no rate gives a note but leaves the exit code 0, as every
  // chart asked for was still made. Exit 2 is kept for a missing layout or an unknown option.
  // After "--" even "-v" is a plain word, and so is ignored rather than refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params[0]);
    error_lines.clear();
    host = c.host;
    testing::RecordingConsole screen;
    EXPECT_EQ(Run(c.params, screen), c.exit_code);
    EXPECT_EQ(error_lines, c.lines);
  }
}

// A usage error outranks a problem of the run: a single word that is no
// layout on a board whose files are missing is still exit 2.
TEST_F(InMemoryRun, AUsageErrorOutranksAProblem) {
  // No board is laid out in this test, so the run has problems of its own to tell, which alone
  // would give exit 1.
  EXPECT_EQ(Run({"found"}), 2);
  EXPECT_EQ(error_lines.size(), 3u);
  // The priorities tell the notes apart where the count cannot: the usage error comes first as a
  // failure, and the two others say that something was left undone.
  EXPECT_EQ(priorities, (std::vector<LinePriority>{LinePriority::kFailure, LinePriority::kIncomplete,
                                                   LinePriority::kIncomplete}));
}

// An option connbar does not know is found before anything is done: no
// board file is opened, no chart made, nothing drawn, with PROBOARD unset
// too; the note names the word.
TEST_F(InMemoryRun, AUsageErrorDoesNothingElse) {
  WriteBoard(LogRecords({2400}));
  // The round with PROBOARD set must come first, since the other clears the variables and nothing
  // puts them back.
  for (const bool proboard_set : {true, false}) {
    if (!proboard_set) variables.clear();
    for (const std::vector<std::string>& params :
         {std::vector<std::string>{"ALL", "-x"}, {"9600", "14400", "--quiet"}, {"-q", "-v"}, {"-x"}}) {
      SCOPED_TRACE(params.back());
      error_lines.clear();
      files.log.clear();
      testing::RecordingConsole screen;
      EXPECT_EQ(Run(params, screen), 2);
      // An entirely empty log: not even the clearing of the screen or the closing mark that other
      // runs leave.
      EXPECT_EQ(screen.log, "");
      EXPECT_TRUE(files.log.empty());
      // The first unknown option is the one named: for "-q -v" that is -q, and for "9600 14400
      // --quiet" it is the last word, since the rates before it are no options.
      const std::string& word = params[0][0] == '-' ? params[0] : params.back();
      EXPECT_EQ(error_lines, std::vector<std::string>{"connbar: " + word +
                                                      " is no option of connbar; see connbar --help"});
    }
  }
}

TEST_F(InMemoryRun, AListLabelCarriesNoControlByteIntoTheBulletins) {
  WriteBoard(LogRecords({2400}));
  // The second label starts with an escape byte and ends with 0x9B, both control codes on some
  // terminals. Each is replaced by a blank, so the label arrives as " [2J ".
  ASSERT_EQ(Run({"2400", "\x1B[2J\x9B"}), 0);
  for (const char* chart : {"/board/TXT/CONNBAR.ASC", "/board/TXT/CONNBAR.ANS"}) {
    const std::string bytes = files.Bytes(chart);
    EXPECT_NE(bytes.find(" [2J "), std::string::npos) << chart;
    EXPECT_EQ(bytes.find("\x1B[2J\x9B"), std::string::npos) << chart;
    EXPECT_EQ(bytes.find('\x9B'), std::string::npos) << chart;
  }
  // Tested on the ASCII chart alone, because the ANSI chart uses the escape byte for its own
  // colours. There the loop above looks for the whole label instead.
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC").find('\x1B'), std::string::npos);
}

TEST_F(InMemoryRun, ListedRatesOutsideTheTableShowTheirCalls) {
  // The record with rate 0 does not count as a connect, so the shares are out of four: 31200 has 1
  // of 4, 25 %, and 33600 has 2 of 4, 50 %. The summary puts those three together as other
  // connects, 75 %.
  WriteBoard(LogRecords({28800, 31200, 33600, 33600, 0}));
  ASSERT_EQ(Run({"28800", "31200", "33600", "033600", "FOO"}), 0);
  const std::string chart = files.Bytes("/board/TXT/CONNBAR.ASC");
  EXPECT_NE(chart.find(" 31200 (25.0%)"), std::string::npos) << chart;
  EXPECT_NE(chart.find(" 33600 (50.0%)"), std::string::npos) << chart;
  // A listed word is matched as it is written, not by its value: "033600" gets a row of its own
  // with no calls, although 33600 has two.
  EXPECT_NE(chart.find("033600 ( 0.0%)"), std::string::npos) << chart;
  EXPECT_NE(chart.find("   FOO ( 0.0%)"), std::string::npos) << chart;
  EXPECT_NE(console.log.find("    3 x other connect(s)     75.00 %"), std::string::npos);
}

TEST_F(InMemoryRun, ARootedChartDirIsOnTheBoardsDrive) {
  variables["PROBOARD"] = "/dos/pb";
  files.AddFile("/dos/pb/CONFIG.PRO", ConfigRecord("\\PB\\TXTFILES\\"));
  files.AddFile("/dos/pb/BINLOG.PB", LogRecords({2400}));
  files.AddDirectory("/dos/pb/txtfiles");
  // Without a mapping, the \PB of the chart directory has to be recognised as the board's own
  // folder /dos/pb; with C: mapped to /dos the path is followed from there. Both ways must end in
  // the same folder, whatever the case of its letters.
  for (const bool mapped : {false, true}) {
    if (mapped) variables["CONNBAR_DRIVE_C"] = "/dos";
    // Erased before each round, so that the second cannot pass on the chart the first one left.
    files.entries.erase("/dos/pb/txtfiles/CONNBAR.ASC");
    ASSERT_EQ(Run({"FOUND"}), 0);
    EXPECT_TRUE(files.entries.contains("/dos/pb/txtfiles/CONNBAR.ASC")) << mapped;
    EXPECT_TRUE(error_lines.empty());
  }
}

}  // namespace
}  // namespace connbar
