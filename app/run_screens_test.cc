// The run's screens before any board file is read: the missing variable,
// help, version and usage, and the command line's notes and usage errors.

#include "app/run.h"

#include "base/version.h"

#include <gtest/gtest.h>

#include "chart/layout_words.h"
#include "testing/in_memory_run.h"

namespace connbar {
namespace {

using testing::InMemoryRun;
using testing::kMissingVariableScreen;
using testing::Lines;
using testing::LogRecords;
using testing::ScreenLines;

TEST_F(InMemoryRun, MissingOrEmptyProboardShowsTheMissingVariableScreenAndExits1) {
  const struct {
    std::optional<std::string> proboard;
    const char* what;
  } cases[] = {{std::nullopt, "is not set"}, {"", "is empty"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    variables.clear();
    if (c.proboard) variables["PROBOARD"] = *c.proboard;
    testing::RecordingConsole screen;
    error_lines.clear();
    EXPECT_EQ(Run({"ALL"}, screen), 1);
    EXPECT_EQ(screen.log, kMissingVariableScreen);
    EXPECT_EQ(error_lines, std::vector<std::string>{"connbar: PROBOARD " + std::string(c.what) +
                                                    ": set it to the board's system directory, for example "
                                                    "PROBOARD=/home/sysop/dos/pb"});
  }
  EXPECT_TRUE(files.log.empty());
}

// --help is one screen that tells how connbar is called on this host.
TEST_F(InMemoryRun, HelpAndVersionNeedNoBoard) {
  variables.clear();
  const struct {
    std::vector<std::string> params;
    HostKind host;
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
    EXPECT_LE(lines.size(), 24u) << screen.log;
    std::string text;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 79u) << line;
      text += line + "\n";
    }
    EXPECT_TRUE(text.starts_with("connbar " + std::string(kVersion) + " - charts the connect rates")) << text;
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
  error_lines.clear();
  host = HostKind::kWindows;
  EXPECT_EQ(Run({"ALL"}), 1);
  EXPECT_EQ(error_lines,
            std::vector<std::string>{
                "connbar: PROBOARD is not set: set it to the board's system directory, for example "
                "set PROBOARD=C:\\PB"});
}

// Every layout word is named by the help screen, the usage screen and the
// note on a word that is no layout.
TEST_F(InMemoryRun, TheScreensNameEveryLayoutWord) {
  testing::RecordingConsole help;
  ASSERT_EQ(Run({"--help"}, help), 0);
  testing::RecordingConsole usage;
  ASSERT_EQ(Run({}, usage), 2);
  error_lines.clear();
  testing::RecordingConsole summary;
  WriteBoard(LogRecords({2400}));
  ASSERT_EQ(Run({"all"}, summary), 2);
  for (const LayoutWord& layout : kLayoutWords) {
    const std::string word = layout.word;
    EXPECT_NE(help.log.find("connbar " + word), std::string::npos) << word;
    EXPECT_NE(usage.log.find("CONNBAR " + word), std::string::npos) << word;
    EXPECT_NE(error_lines.at(0).find(word), std::string::npos) << word;
  }
}

TEST_F(InMemoryRun, NoParameterShowsTheUsageScreen) {
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(console.log, "[clear][light magenta blink]" + Lines(testing::kUsageLines, "|", 0, 3) +
                             "[yellow]" + Lines(testing::kUsageLines, "|", 4, 9) + "[light green]" +
                             Lines(testing::kUsageLines, "|", 10, 15) + "[light cyan]" +
                             Lines(testing::kUsageLines, "|", 16) + "[finish]");
  EXPECT_TRUE(files.log.empty());
  EXPECT_EQ(error_lines, std::vector<std::string>{"connbar: no layout given: name ALL, NORM, FOUND or two or "
                                                  "more rates; see connbar --help"});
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
  EXPECT_EQ(Run({"found"}), 2);
  EXPECT_EQ(error_lines.size(), 3u);
  EXPECT_EQ(priorities, (std::vector<LinePriority>{LinePriority::kFailure, LinePriority::kIncomplete,
                                                   LinePriority::kIncomplete}));
}

// An option connbar does not know is found before anything is done: no
// board file is opened, no chart made, nothing drawn, with PROBOARD unset
// too; the note names the word.
TEST_F(InMemoryRun, AUsageErrorDoesNothingElse) {
  WriteBoard(LogRecords({2400}));
  for (const bool proboard_set : {true, false}) {
    if (!proboard_set) variables.clear();
    const struct {
      std::vector<std::string> params;
      std::string named;  // the first word that is no option
    } cases[] = {{{"ALL", "-x"}, "-x"},
                 {{"9600", "14400", "--quiet"}, "--quiet"},
                 {{"-q", "-v"}, "-q"},
                 {{"-x"}, "-x"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.params.back());
      error_lines.clear();
      files.log.clear();
      testing::RecordingConsole screen;
      EXPECT_EQ(Run(c.params, screen), 2);
      EXPECT_EQ(screen.log, "");
      EXPECT_TRUE(files.log.empty());
      EXPECT_EQ(error_lines, std::vector<std::string>{"connbar: " + c.named +
                                                      " is no option of connbar; see connbar --help"});
    }
  }
}

}  // namespace
}  // namespace connbar
