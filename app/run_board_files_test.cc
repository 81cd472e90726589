// The run as it reads the board: its stages in order, each name looked up
// once, the record count, and the board files it cannot read or that break.

#include "app/run.h"

#include <gtest/gtest.h>

#include "testing/in_memory_run.h"

namespace connbar {
namespace {

using testing::ConfigRecord;
using testing::InMemoryRun;
using testing::Lines;
using testing::LogRecords;

const std::string kRule = testing::kInMemoryRule;

TEST_F(InMemoryRun, ACompletedRunInStageOrder) {
  WriteBoard(LogRecords({2400, 2400, 2400, 9600, 0, 0}));
  EXPECT_EQ(Run({"ALL"}), 0);
  // Colours, cursor moves and other console calls stand in brackets, line ends as "|". The
  // Analysing text takes 10 + 6 + 10 = 26 columns, so the count fits at its fixed place, column
  // 27: four blanks and the 6.
  const std::string expected = "[clear][yellow]" + testing::kTitle +
                               "[light cyan] - calls charted by connect rate, ASC & ANS|"
                               "[white]" +
                               kRule +
                               "|"
                               "[yellow]Reading /board\\CONFIG.PRO[light red]   done|"
                               "[yellow]Analysing /board\\BINLOG.PB[4,27]    6[light red]   done[yellow]|"
                               "Writing ASCII - File : /board/TXT/CONNBAR.ASC[light red]   done[yellow]|"
                               "Writing ANSI  - File : /board/TXT/CONNBAR.ANS[light red]   done[yellow]|"
                               "[white]" +
                               kRule + "|[light cyan]" + Lines(testing::kSixCallsSummaryRows, "|") +
                               "[white]" + kRule +
                               "|"
                               "[yellow]" +
                               testing::kTitle + " [light red]   done[yellow]|[finish]";
  EXPECT_EQ(console.log, expected);
  // rfind from position 0 can match only at the start, so this checks that the chart begins with
  // the heading.
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC").rfind("Baudrate Statistic generated on  5 Mar 1995", 0),
            0u);
  EXPECT_TRUE(error_lines.empty());
}

// A run looks each name up once: both board files lie in one folder, and
// so do both charts.
TEST_F(InMemoryRun, EachNameIsLookedUpOnceARun) {
  WriteBoard(LogRecords({2400}));
  ASSERT_EQ(Run({"ALL"}), 0);
  EXPECT_EQ(files.inspections["/board"], 1);
  EXPECT_EQ(files.inspections["/board/TXT"], 1);
  // The checks ask for exactly one: a name that was not looked up at all fails too.
  EXPECT_EQ(files.inspections["/board/config.pro"], 1);
}

// Names are remembered by the whole path they were looked for in: a board
// in a folder named as its parent, charting into one named so too, is
// found where it is.
TEST_F(InMemoryRun, AFolderNamedAsItsParentIsFoundWhereItIs) {
  variables["PROBOARD"] = "/x/PB/PB";
  files.AddFile("/x/PB/PB/CONFIG.PRO", ConfigRecord("/x/PB/PB/TXT/TXT/"));
  files.AddFile("/x/PB/PB/BINLOG.PB", LogRecords({2400}));
  files.AddDirectory("/x/PB/PB/TXT/TXT");
  // A decoy: it gives the outer PB a TXT as well, so a lookup that took one PB for the other would
  // find a folder there.
  files.AddDirectory("/x/PB/TXT");
  EXPECT_EQ(Run({"ALL"}), 0) << ::testing::PrintToString(error_lines);
  EXPECT_TRUE(files.entries.contains("/x/PB/PB/TXT/TXT/CONNBAR.ASC"));
  EXPECT_TRUE(files.entries.contains("/x/PB/PB/TXT/TXT/CONNBAR.ANS"));
}

TEST_F(InMemoryRun, TheRecordCountNeverCoversAPath) {
  // With this path the Analysing text takes 10 + 18 + 10 = 38 columns and runs past column 27. The
  // count must then stand at a mark behind the text, after one blank and without padding.
  const std::string long_dir = "/home/sysop/dos/pb";
  variables["PROBOARD"] = long_dir;
  files.AddFile(long_dir + "/CONFIG.PRO", ConfigRecord(""));
  files.AddFile(long_dir + "/BINLOG.PB", LogRecords(std::vector<std::int32_t>(6, 2400)));
  // The exit code is 2 because 2400 alone names no layout, yet the log is still read and counted.
  // Such a usage error does not end the run early.
  EXPECT_EQ(Run({"2400"}), 2);
  EXPECT_NE(
      console.log.find("[yellow]Analysing " + long_dir + "\\BINLOG.PB[mark][at mark] 6[light red]   done"),
      std::string::npos)
      << console.log;

  testing::RecordingConsole plain(/*places_text=*/false);
  // This log takes the place of the six records. Six digits are wider than the count's five
  // columns, and a blank must still part them from the path.
  files.AddFile(long_dir + "/BINLOG.PB", LogRecords(std::vector<std::int32_t>(123456, 2400)));
  EXPECT_EQ(Run({"2400"}, plain), 2);
  EXPECT_NE(plain.log.find("\\BINLOG.PB 123456[light red]   done"), std::string::npos) << plain.log;
}

TEST_F(InMemoryRun, ATruncatedLogStopsTheRunWithoutDoneAndSaysWhatIsWrong) {
  WriteBoard(LogRecords({2400}) + "x");
  EXPECT_EQ(Run({"ALL", "9600"}), 100);
  EXPECT_TRUE(console.log.ends_with("[yellow]Analysing /board\\BINLOG.PB[4,27]    1[abandon]"))
      << console.log;
  // The notes gathered before the stop come first, then the Runtime error line, then its reason.
  // One record of 200 bytes and the x make the 201.
  EXPECT_EQ(error_lines,
            (std::vector<std::string>{
                "connbar: ignored after ALL: 9600", "Runtime error 100 at ScanConnectLog /board\\BINLOG.PB.",
                "connbar: /board/BINLOG.PB is 201 bytes: its last record is cut short, 1 byte of 200"}));
}

// A log cut short after its first block: the count left on the line is
// every whole record read, on a terminal (where the last block came too
// soon to be drawn) as in the plain form.
TEST_F(InMemoryRun, TheCountBeforeError100IsEveryWholeRecordRead) {
  // The file is 468 * 200 + 57 = 93657 bytes. The 327 drawn first matches a block of 65536 bytes:
  // 327 records take 65400, and the next one ends beyond it. The 468 is drawn when the scan is
  // over.
  WriteBoard(LogRecords(std::vector<std::int32_t>(468, 2400)) + std::string(57, 'x'));
  EXPECT_EQ(Run({"ALL"}), 100);
  EXPECT_TRUE(console.log.ends_with("[yellow]Analysing /board\\BINLOG.PB[4,27]  327[4,27]  468[abandon]"))
      << console.log;
  testing::RecordingConsole plain(/*places_text=*/false);
  EXPECT_EQ(Run({"ALL"}, plain), 100);
  EXPECT_TRUE(plain.log.ends_with("[yellow]Analysing /board\\BINLOG.PB  468[abandon]")) << plain.log;
}

TEST_F(InMemoryRun, ALogThatCannotBeReadReplacesNoBulletin) {
  files.AddFile("/board/CONFIG.PRO", ConfigRecord("/board/TXT/"));
  files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
  files.AddFile("/board/TXT/CONNBAR.ANS", "old ansi");
  EXPECT_EQ(Run({"FOUND"}), 1);
  // Each chart asked for still gets its done and its line end, but no Writing text before them, as
  // nothing is written.
  EXPECT_NE(console.log.find("[yellow]Analysing /board\\BINLOG.PB[light red]   done[yellow]|"
                             "[light red]   done[yellow]|[light red]   done[yellow]|[white]"),
            std::string::npos)
      << console.log;
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"), "old ascii");
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ANS"), "old ansi");
  EXPECT_FALSE(files.Logged("create "));

  // An empty log is a log: a new board's charts show no call.
  files.AddFile("/board/BINLOG.PB", "");
  // Cleared so that the check below sees the lines of the second run alone.
  error_lines.clear();
  EXPECT_EQ(Run({"FOUND"}), 0);
  EXPECT_TRUE(error_lines.empty());
  EXPECT_NE(files.Bytes("/board/TXT/CONNBAR.ASC").find("for the last     0 Calls"), std::string::npos);
}

// A run that completed without doing all it was asked says why on the
// error stream and exits 1; a run that did all of it says nothing.
TEST_F(InMemoryRun, WhatDidNotGetDoneIsToldAndExits1) {
  // One state of the board and what the run says about it. board changes the board set up in the
  // loop, variables are laid over PROBOARD=/board, and lines is the entire expected error stream,
  // in order.
  struct Case {
    const char* what;
    std::function<void(testing::FakeFileSystem&)> board;
    std::map<std::string, std::string> variables;
    std::vector<std::string> lines;
    int exit_code = 1;
  };
  const std::string log = LogRecords({2400});
  const auto config = [](const std::string& chart_dir) {
    // chart_dir is captured by copy because the returned function runs later, when the argument of
    // config is gone.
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
         // The log that WriteBoard put there is removed first, so that a directory can take its
         // name.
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
         // D: is mapped to /board, so the charts belong in /board/TXT. As the DOS path and the
         // host path differ, the note gives both; the next case names a host folder and its note
         // gives one path.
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
    files = {};
    WriteBoard(log);
    files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
    files.AddFile("/board/TXT/CONNBAR.ANS", "old ansi");
    // The case's own change comes last, over a complete board with old charts, so that it can
    // replace or remove what was set up.
    c.board(files);
    // Assigned anew, so that no drive mapping of an earlier case stays.
    variables = {{"PROBOARD", "/board"}};
    for (const auto& [name, value] : c.variables) variables[name] = value;
    error_lines.clear();
    testing::RecordingConsole screen;
    EXPECT_EQ(Run({"FOUND"}, screen), c.exit_code);
    EXPECT_EQ(error_lines, c.lines);
  }
}

TEST_F(InMemoryRun, ListedRatesOutsideTheTableShowTheirCalls) {
  // The record with rate 0 is left out of the shares: of the four connected calls 31200 has one
  // (25.0%) and 33600 two (50.0%). These three are outside the table and make the 75.00 % of other
  // connects.
  WriteBoard(LogRecords({28800, 31200, 33600, 33600, 0}));
  ASSERT_EQ(Run({"28800", "31200", "33600", "033600", "FOO"}), 0);
  const std::string chart = files.Bytes("/board/TXT/CONNBAR.ASC");
  EXPECT_NE(chart.find(" 31200 (25.0%)"), std::string::npos) << chart;
  EXPECT_NE(chart.find(" 33600 (50.0%)"), std::string::npos) << chart;
  // The spelling counts: 033600 is not taken for 33600 and shows no call.
  EXPECT_NE(chart.find("033600 ( 0.0%)"), std::string::npos) << chart;
  EXPECT_NE(chart.find("   FOO ( 0.0%)"), std::string::npos) << chart;
  EXPECT_NE(console.log.find("    3 x other connect(s)     75.00 %"), std::string::npos);
}

TEST_F(InMemoryRun, ARootedChartDirIsOnTheBoardsDrive) {
  variables["PROBOARD"] = "/dos/pb";
  // This folder names no drive. Its \PB has to be matched with the board's own folder /dos/pb,
  // which makes /dos the root, and TXTFILES must be found as txtfiles, whatever the case.
  files.AddFile("/dos/pb/CONFIG.PRO", ConfigRecord("\\PB\\TXTFILES\\"));
  files.AddFile("/dos/pb/BINLOG.PB", LogRecords({2400}));
  files.AddDirectory("/dos/pb/txtfiles");
  // The unmapped pass goes first, because the variable stays set once added. Both passes must
  // reach the same folder.
  for (const bool mapped : {false, true}) {
    if (mapped) variables["CONNBAR_DRIVE_C"] = "/dos";
    // Without this the second pass could succeed on the chart that the first one left.
    files.entries.erase("/dos/pb/txtfiles/CONNBAR.ASC");
    ASSERT_EQ(Run({"FOUND"}), 0);
    EXPECT_TRUE(files.entries.contains("/dos/pb/txtfiles/CONNBAR.ASC")) << mapped;
    EXPECT_TRUE(error_lines.empty());
  }
}

}  // namespace
}  // namespace connbar
