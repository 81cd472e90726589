#include "app/run.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "testing/expected_screens.h"
#include "testing/fake_file_system.h"
#include "testing/recording_console.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

using testing::ConfigRecord;
using testing::LogRecords;

const std::string kRule(80, '\xC4');

// A run in memory: a board at /board (or where PROBOARD says) whose charts
// go to /board/TXT/, a recording console and the error lines it writes.
class InMemoryRun : public ::testing::Test {
 protected:
  void WriteBoard(const std::string& log, const std::string& chart_dir = "/board/TXT/") {
    files.AddFile("/board/CONFIG.PRO", ConfigRecord(chart_dir));
    files.AddFile("/board/BINLOG.PB", log);
    files.AddDirectory("/board/TXT");
  }

  int Run(std::vector<std::string> params, testing::RecordingConsole& on) {
    World world{std::move(params),
                [this](const std::string& name) -> std::optional<std::string> {
                  const auto it = variables.find(name);
                  if (it == variables.end()) return std::nullopt;
                  return it->second;
                },
                [] { return LocalTime{1995, 3, 5, 9, 7}; },
                [] { return std::chrono::steady_clock::time_point{}; },
                on,
                files,
                [this](std::string_view line) { error_lines.emplace_back(line); }};
    return RunConnbar(world);
  }

  int Run(std::vector<std::string> params) { return Run(std::move(params), console); }

  std::map<std::string, std::string> variables = {{"PROBOARD", "/board"}};
  testing::FakeFileSystem files;
  testing::RecordingConsole console;
  std::vector<std::string> error_lines;
};

using testing::Lines;

const std::string kMissingVariableScreen = "[clear][14 blink]" +
                                           Lines(testing::kMissingVariableLines, "|", 0, 0) + "[14]" +
                                           Lines(testing::kMissingVariableLines, "|", 1) + "[finish]";

TEST_F(InMemoryRun, MissingOrEmptyProboardShowsTheMissingVariableScreen) {
  for (const auto& proboard : {std::optional<std::string>(), std::optional<std::string>("")}) {
    variables.clear();
    if (proboard) variables["PROBOARD"] = *proboard;
    testing::RecordingConsole screen;
    EXPECT_EQ(Run({"ALL"}, screen), 0);
    EXPECT_EQ(screen.log, kMissingVariableScreen);
  }
  EXPECT_TRUE(files.log.empty());
}

TEST_F(InMemoryRun, NoParameterShowsTheUsageScreen) {
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(console.log, "[clear][13 blink]" + Lines(testing::kUsageLines, "|", 0, 3) + "[14]" +
                             Lines(testing::kUsageLines, "|", 4, 9) + "[10]" +
                             Lines(testing::kUsageLines, "|", 10, 15) + "[11]" +
                             Lines(testing::kUsageLines, "|", 16) + "[finish]");
  EXPECT_TRUE(files.log.empty());
}

TEST_F(InMemoryRun, ACompletedRunInStageOrder) {
  WriteBoard(LogRecords({2400, 2400, 2400, 9600, 0, 0}));
  EXPECT_EQ(Run({"ALL"}), 0);
  const std::string expected =
      "[clear][14]ProBoard Utility CONNBAR Version 1.00[11] - calls charted by connect rate, ASC & ANS|"
      "[15]" + kRule + "|"
      "[14]Reading /board\\CONFIG.PRO[12]   done|"
      "[14]Analysing /board\\BINLOG.PB[4,27]    6[12]   done[14]|"
      "Writing ASCII - File : /board/TXT/CONNBAR.ASC[12]   done[14]|"
      "Writing ANSI  - File : /board/TXT/CONNBAR.ANS[12]   done[14]|"
      "[15]" + kRule + "|[11]" + Lines(testing::kSixCallsSummaryRows, "|") +
      "[15]" + kRule + "|"
      "[14]ProBoard Utility CONNBAR Version 1.00 [12]   done[14]|[finish]";
  EXPECT_EQ(console.log, expected);
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC").rfind("Baudrate Statistic generated on  5 Mar 1995", 0), 0u);
  EXPECT_TRUE(error_lines.empty());
}

TEST_F(InMemoryRun, TheRecordCountNeverCoversAPath) {
  const std::string long_dir = "/home/sysop/dos/pb";
  variables["PROBOARD"] = long_dir;
  files.AddFile(long_dir + "/BINLOG.PB", LogRecords(std::vector<std::int32_t>(6, 2400)));
  EXPECT_EQ(Run({"2400"}), 0);
  EXPECT_NE(console.log.find("[14]Analysing " + long_dir + "\\BINLOG.PB[mark][at mark] 6[12]   done"),
            std::string::npos)
      << console.log;

  testing::RecordingConsole plain(/*places_text=*/false);
  files.AddFile(long_dir + "/BINLOG.PB", LogRecords(std::vector<std::int32_t>(123456, 2400)));
  EXPECT_EQ(Run({"2400"}, plain), 0);
  EXPECT_NE(plain.log.find("\\BINLOG.PB 123456[12]   done"), std::string::npos) << plain.log;
}

TEST_F(InMemoryRun, ATruncatedLogStopsTheRunWithoutDone) {
  WriteBoard(LogRecords({2400}) + "x");
  EXPECT_EQ(Run({"ALL"}), 100);
  EXPECT_TRUE(console.log.ends_with("[14]Analysing /board\\BINLOG.PB[4,27]    1")) << console.log;
  EXPECT_EQ(error_lines, std::vector<std::string>{"Runtime error 100 at ScanConnectLog /board\\binlog.pb."});
}

// Where a failing console or disk stops the run, each chart is the old one
// or, once it was put in place, the whole new one: never a part.
TEST_F(InMemoryRun, AStoppedRunLeavesEveryChartWholeOldOrWholeNew) {
  WriteBoard(LogRecords({2400, 9600}));
  ASSERT_EQ(Run({"FOUND"}), 0);
  const std::string new_ascii = files.Bytes("/board/TXT/CONNBAR.ASC");
  const std::string new_ansi = files.Bytes("/board/TXT/CONNBAR.ANS");
  const int console_calls = console.calls;
  for (int fail_call = 1; fail_call <= console_calls; ++fail_call) {
    SCOPED_TRACE(::testing::Message() << "console call " << fail_call << " fails");
    files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
    files.AddFile("/board/TXT/CONNBAR.ANS", "old ansi");
    files.log.clear();
    error_lines.clear();
    testing::RecordingConsole failing(true, fail_call);
    EXPECT_EQ(Run({"FOUND"}, failing), 160);
    EXPECT_EQ(error_lines.back(), "Runtime error 160 at console output.");
    const auto committed = [&](const std::string& path) {
      return std::find(files.log.begin(), files.log.end(), "commit " + path) != files.log.end();
    };
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"),
              committed("/board/TXT/CONNBAR.ASC") ? new_ascii : "old ascii");
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ANS"),
              committed("/board/TXT/CONNBAR.ANS") ? new_ansi : "old ansi");
  }
  for (int fail_write = 1; fail_write <= 2; ++fail_write) {
    files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
    files.AddFile("/board/TXT/CONNBAR.ANS", "old ansi");
    files.writes = 0;
    files.fail_write = fail_write;
    error_lines.clear();
    EXPECT_EQ(Run({"FOUND"}), 101);
    const std::string chart = fail_write == 1 ? "ASCII" : "ANSI";
    EXPECT_EQ(error_lines.back(), fail_write == 1
                                      ? "Runtime error 101 at WriteAsciiChart /board/TXT/CONNBAR.ASC."
                                      : "Runtime error 101 at WriteAnsiChart /board/TXT/CONNBAR.ANS.");
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"), fail_write == 1 ? "old ascii" : new_ascii);
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ANS"), "old ansi");
  }
}

TEST_F(InMemoryRun, WhatDegradedSilentlyIsToldOnTheErrorStream) {
  struct Case {
    const char* what;
    std::function<void(testing::FakeFileSystem&)> board;
    std::map<std::string, std::string> variables;
    std::vector<std::string> lines;
  };
  const std::string log = LogRecords({2400});
  const Case cases[] = {
      {"all is well",
       [&](auto& f) {
         f.AddFile("/board/CONFIG.PRO", ConfigRecord("/board/TXT/"));
         f.AddFile("/board/BINLOG.PB", log);
         f.AddDirectory("/board/TXT");
       },
       {},
       {}},
      {"a mistyped PROBOARD", [](auto&) {}, {{"PROBOARD", "/bord"}},
       {"connbar: /bord\\CONFIG.PRO: No such file or directory; the charts go to the current directory",
        "connbar: /bord\\BINLOG.PB: No such file or directory; no calls counted"}},
      {"an unmapped drive",
       [&](auto& f) {
         f.AddFile("/board/CONFIG.PRO", ConfigRecord("D:\\BBS\\"));
         f.AddFile("/board/BINLOG.PB", log);
       },
       {},
       {"connbar: cannot place D:\\BBS\\CONNBAR.ASC: drive D: is not mapped; set CONNBAR_DRIVE_D to its host directory",
        "connbar: cannot place D:\\BBS\\CONNBAR.ANS: drive D: is not mapped; set CONNBAR_DRIVE_D to its host directory"}},
      {"a directory and a symbolic link in place of the charts",
       [&](auto& f) {
         f.AddFile("/board/CONFIG.PRO", ConfigRecord("/board/TXT/"));
         f.AddFile("/board/BINLOG.PB", log);
         f.Add("/board/TXT/CONNBAR.ASC", testing::FakeFileSystem::Kind::kDirectory);
         f.Add("/board/TXT/CONNBAR.ANS", testing::FakeFileSystem::Kind::kLink);
       },
       {},
       {"connbar: cannot write /board/TXT/CONNBAR.ASC: not a regular file",
        "connbar: cannot write /board/TXT/CONNBAR.ANS: a symbolic link"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files = {};
    c.board(files);
    for (const auto& [name, value] : c.variables) variables[name] = value;
    error_lines.clear();
    testing::RecordingConsole screen;
    EXPECT_EQ(Run({"FOUND"}, screen), 0);
    EXPECT_EQ(error_lines, c.lines);
    variables = {{"PROBOARD", "/board"}};
  }
}

TEST_F(InMemoryRun, ListedRatesOutsideTheTableShowTheirCalls) {
  WriteBoard(LogRecords({28800, 31200, 33600, 33600, 0}));
  ASSERT_EQ(Run({"28800", "31200", "33600", "033600", "FOO"}), 0);
  const std::string chart = files.Bytes("/board/TXT/CONNBAR.ASC");
  EXPECT_NE(chart.find(" 31200 (25.0%)"), std::string::npos) << chart;
  EXPECT_NE(chart.find(" 33600 (50.0%)"), std::string::npos) << chart;
  EXPECT_NE(chart.find("033600 ( 0.0%)"), std::string::npos) << chart;
  EXPECT_NE(chart.find("   FOO ( 0.0%)"), std::string::npos) << chart;
  EXPECT_NE(console.log.find("    3 x other connect(s)     75.00 %"), std::string::npos);
}

TEST_F(InMemoryRun, ARootedChartDirIsOnTheBoardsDrive) {
  variables["PROBOARD"] = "/dos/pb";
  files.AddFile("/dos/pb/CONFIG.PRO", ConfigRecord("\\PB\\TXTFILES\\"));
  files.AddFile("/dos/pb/BINLOG.PB", LogRecords({2400}));
  files.AddDirectory("/dos/pb/txtfiles");
  for (const bool mapped : {false, true}) {
    if (mapped) variables["CONNBAR_DRIVE_C"] = "/dos";
    files.entries.erase("/dos/pb/txtfiles/CONNBAR.ASC");
    ASSERT_EQ(Run({"FOUND"}), 0);
    EXPECT_TRUE(files.entries.contains("/dos/pb/txtfiles/CONNBAR.ASC")) << mapped;
    EXPECT_TRUE(error_lines.empty());
  }
}

}  // namespace
}  // namespace connbar
