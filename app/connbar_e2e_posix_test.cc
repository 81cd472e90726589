// End-to-end runs that rest on POSIX: full disks, permission bits, symbolic
// links and named pipes, runs side by side, signals, real terminals, and DOS
// drive letters mapped onto host directories.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "testing/e2e_fixture.h"
#include "testing/run_binary_posix.h"

namespace connbar {
namespace {

using namespace connbar::testing;

// The directory is named config.pro in lower case while the expected note spells CONFIG.PRO, so
// the run must find board files without regard to case before it can refuse one.
TEST_F(ConnbarRun, BoardFilesThatAreDirectoriesOrUnreadableAreSkipped) {
  std::filesystem::create_directory(board / "config.pro");
  WriteFile(board / "BINLOG.PB", LogRecords({2400}));
  ::chmod((board / "BINLOG.PB").c_str(), 0);
  const testing::RunResult result = Run({"ALL"});
  // Root gets through the log and writes both charts, yet the status is 1 for root too: the
  // skipped CONFIG.PRO is enough for it.
  EXPECT_EQ(result.exit_code, 1);
  // Root reads a file without read permission all the same.
  const bool root = ::geteuid() == 0;
  // rfind with position 0 can match at index 0 alone, so a result of 0 means that the output
  // begins with this text. Whatever follows it is left open.
  EXPECT_EQ(result.out.rfind(kBanner + Reading() + Analysing(root ? "    1" : "") +
                                 (root ? ChartLines("") : "   done\n   done\n"),
                             0),
            0u)
      << result.out;
  // Standard error is compared in full, so the order counts as well: the note on CONFIG.PRO comes
  // before the one on BINLOG.PB.
  std::string notes = "connbar: " + Dir() + "\\CONFIG.PRO: not a regular file; the charts go to the current directory\n";
  if (!root) {
    notes += "connbar: " + Dir() +
             "\\BINLOG.PB: Permission denied; no chart written, the bulletins stay as they were\n";
  }
  EXPECT_EQ(result.err, notes);
}

// A log in the shape of a device or a directory replaces no bulletin.
TEST_F(ConnbarRun, ALogThatIsNoFileReplacesNoBulletin) {
  WriteFile(board / "CONFIG.PRO", ConfigRecord("charts\\"));
  WriteFile(board / "charts/CONNBAR.ASC", "1447 calls");
  WriteFile(board / "charts/CONNBAR.ANS", "1447 calls in colour");
  // The empty string stands for the directory case. /dev/zero yields zero bytes without end, so a
  // run that read it as a log would not come to a finish.
  for (const char* device : {"/dev/zero", ""}) {
    SCOPED_TRACE(device);
    // On the second pass this removes the symbolic link itself and leaves /dev/zero alone. On the
    // first pass there is nothing to remove, which is no error.
    std::filesystem::remove(board / "BINLOG.PB");
    if (*device) {
      std::filesystem::create_symlink(device, board / "BINLOG.PB");
    } else {
      std::filesystem::create_directory(board / "BINLOG.PB");
    }
    const testing::RunResult result = Run({"FOUND"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out.rfind(kBanner + Reading() + Analysing("") + "   done\n   done\n", 0), 0u);
    EXPECT_EQ(result.err, "connbar: " + Dir() +
                              "\\BINLOG.PB: not a regular file; no chart written, the bulletins stay as "
                              "they were\n");
    EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ASC"), "1447 calls");
    EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ANS"), "1447 calls in colour");
  }
}

TEST_F(ConnbarRun, NamedPipesAndLinksInPlaceOfFilesAreSkippedAndHoldNothingUp) {
  WriteFile(board / "CONFIG.PRO", ConfigRecord("charts\\"));
  // A plain open of a pipe for reading waits until some process opens it for writing. No process
  // does here, so a run that opened the log that way would hang.
  ASSERT_EQ(::mkfifo((board / "BINLOG.PB").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((board / "charts/CONNBAR.ASC").c_str(), 0644), 0);
  WriteFile(board / "secret", "root's own file");
  ::chmod((board / "secret").c_str(), 0600);
  // Writing through this link would overwrite the file secret, whose text is compared at the end
  // of the test.
  std::filesystem::create_symlink(board / "secret", board / "charts/CONNBAR.ANS");
  // A reader that never reads would hold up a run that wrote into the pipe.
  const int reader = ::open((board / "charts/CONNBAR.ASC").c_str(), O_RDONLY | O_NONBLOCK);
  const testing::RunResult result = Run({"ALL", "9600"});
  ::close(reader);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out.rfind(kBanner + Reading() + Analysing("") + "   done\n   done\n", 0), 0u)
      << result.out;
  // The surplus argument is reported ahead of the log, and the message about the log is the same
  // as for a device or a directory.
  EXPECT_EQ(result.err, "connbar: ignored after ALL: 9600\nconnbar: " + Dir() +
                            "\\BINLOG.PB: not a regular file; no chart written, the bulletins stay as they "
                            "were\n")
      << result.err;
  // With a log, each chart is refused for what stands in its place.
  std::filesystem::remove(board / "BINLOG.PB");
  WriteFile(board / "BINLOG.PB", LogRecords({2400}));
  // The reader is opened anew before the second run. With O_NONBLOCK the open returns at once
  // though nobody writes, and while it is held a writer's open would succeed too, so the refusal
  // asserted below has to come from the kind of file.
  const int again = ::open((board / "charts/CONNBAR.ASC").c_str(), O_RDONLY | O_NONBLOCK);
  const testing::RunResult charts = Run({"ALL"});
  ::close(again);
  EXPECT_EQ(charts.exit_code, 1);
  // With a readable log the charts are reached, and each has a reason of its own: the pipe is no
  // regular file, the link is named as a link.
  EXPECT_EQ(charts.err, "connbar: cannot write charts\\CONNBAR.ASC (charts/CONNBAR.ASC): not a regular file\n"
                        "connbar: cannot write charts\\CONNBAR.ANS (charts/CONNBAR.ANS): a symbolic link\n");
  EXPECT_EQ(ReadFile(board / "secret"), "root's own file");
  // The link must still be a link: a finished chart renamed onto its name would spare the secret
  // file but replace the link.
  EXPECT_TRUE(std::filesystem::is_symlink(board / "charts/CONNBAR.ANS"));
}

// A disk that fills up while a chart is written: the process may not write
// a file beyond 1000 bytes.
TEST_F(ConnbarRun, AFullDiskLeavesTheOldChartWholeWithError101) {
  WriteBoard(LogRecords(kSixCalls));
  // The old chart is five times the permitted file size, so it could not be put back once it had
  // been cut short. It survives if the new chart is written elsewhere first.
  const std::string old_chart(5000, 'o');
  WriteFile(board / "charts/CONNBAR.ASC", old_chart);
  testing::RunOptions full;
  full.file_size_limit = 1000;
  const testing::RunResult result = Run({"ALL"}, std::nullopt, full);
  EXPECT_EQ(result.exit_code, 101);
  // The line breaks off after the file name, with no "done" and no line for the ANSI chart: the
  // run ends at the first chart that fails.
  EXPECT_EQ(result.out, kBanner + Reading() + Analysing("    6") +
                            "Writing ASCII - File : charts\\CONNBAR.ASC");
  EXPECT_EQ(result.err, "Runtime error 101 at WriteAsciiChart charts\\CONNBAR.ASC.\n"
                        "connbar: charts/CONNBAR.ASC: File too large; the old bulletin is kept\n");
  EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ASC"), old_chart);
  // The folder must hold the old chart and nothing else, so a partly written working file has to
  // be gone as well.
  EXPECT_EQ(FileNames(board / "charts"), std::set<std::string>{"CONNBAR.ASC"});
}

TEST_F(ConnbarRun, AConsoleOnAFullDiskIsError160) {
  WriteBoard(LogRecords(kSixCalls));
  testing::RunOptions full;
  // On Linux each write to /dev/full fails with "No space left on device", which makes it a
  // console that takes no output.
  full.stdout_path = "/dev/full";
  const testing::RunResult result = Run({"ALL"}, std::nullopt, full);
  EXPECT_EQ(result.exit_code, 160);
  EXPECT_EQ(result.err, "Runtime error 160 at console output.\n");
}

TEST_F(ConnbarRun, AChartThatCannotBeCreatedIsSkippedAndLeftAlone) {
  WriteBoard(LogRecords(kSixCalls));
  std::filesystem::create_directory(board / "charts/CONNBAR.ASC");  // a directory of that name
  // This chart is an ordinary file without write permission, so the two charts are refused for
  // different reasons in one run.
  WriteFile(board / "charts/CONNBAR.ANS", "earlier chart");
  ::chmod((board / "charts/CONNBAR.ANS").c_str(), 0444);
  const testing::RunResult result = Run({"ALL"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(std::filesystem::is_directory(board / "charts/CONNBAR.ASC"));
  EXPECT_NE(result.err.find("connbar: cannot write charts\\CONNBAR.ASC (charts/CONNBAR.ASC): not a regular file\n"),
            std::string::npos);
  // Kept for root too, whom the system would let write it.
  EXPECT_NE(result.err.find("connbar: cannot write charts\\CONNBAR.ANS (charts/CONNBAR.ANS): "
                            "read-only (no write permission)\n"),
            std::string::npos)
      << result.err;
  // The two bare "done" lines stand where the "Writing ..." lines would be: a chart that was
  // refused is not announced.
  EXPECT_NE(result.out.find(Analysing("    6") + "   done\n   done\n"), std::string::npos) << result.out;
  EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ANS"), "earlier chart");
}


// The screen of a real terminal, 80 columns wide and wider: the 80-column
// banner and rules break their rows alike, and the record count stands at
// row 4, column 27.
// A shell command; whether it succeeded.
bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// Each screen has a tmux server of its own: a server just killed may still
// hold its socket while the next one starts.
std::vector<std::string> TerminalScreen(const std::string& command, int columns) {
  // The process number keeps test programs running side by side apart, and the counter keeps the
  // calls within one program apart.
  static int screens = 0;
  const std::string socket = "connbar-test-" + std::to_string(::getpid()) + "-" + std::to_string(++screens);
  const std::string tmux = "tmux -L " + socket + " ";
  // The command goes inside single quotes, so it must hold none itself. The quotes also leave $?
  // to the shell in the pane, which then prints the run's own status. The sleep keeps the pane
  // open, since a session ends with its command and takes the screen along. -f /dev/null shuts out
  // the user's tmux settings.
  const std::string started = tmux + "-f /dev/null new-session -d -x " + std::to_string(columns) +
                              " -y 25 'stty -echo; clear; " + command +
                              "; echo EXIT:$?; sleep 30' 2>/dev/null";
  // An empty result means that tmux did not start. Callers check the number of rows before they
  // index them.
  if (std::system(started.c_str()) != 0) return {};
  std::string screen;
  // Waits at most 100 times 50 ms, about 5 seconds plus the time tmux takes. If EXIT: has not
  // appeared by then, the last screen seen is returned as it is, and the caller's checks fail on
  // it.
  for (int attempt = 0; attempt < 100 && screen.find("EXIT:") == std::string::npos; ++attempt) {
    ::usleep(50'000);
    FILE* pane = ::popen((tmux + "capture-pane -p").c_str(), "r");
    // Each capture is the whole screen, so the one before it is dropped, not added to.
    screen.clear();
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pane)) screen += buffer;
    ::pclose(pane);
  }
  // Ends the sleep in the pane along with the server.
  Shell(tmux + "kill-server 2>/dev/null");
  std::vector<std::string> rows;
  std::istringstream lines(screen);
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  return rows;
}

// The shell gives a status other than 0 when there is no such program, so a missing tmux comes out
// as false.
bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TEST_F(ConnbarRun, TheTerminalFormOnARealTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed: this test drives a real terminal";
  WriteBoard(LogRecords(kSixCalls));
  const std::string command = "cd " + Dir() + " && env LC_ALL=C.UTF-8 TERM=xterm PROBOARD=" + Dir() +
                              " " + CONNBAR_BINARY + " ALL";
  // The rule is 80 columns wide but 240 bytes long, as U+2500 takes three bytes in UTF-8. The rows
  // are compared as bytes.
  const std::string rule = [] {
    std::string line;
    for (int i = 0; i < 80; ++i) line += "\u2500";
    return line;
  }();
  // The banner and the rule are both exactly 80 characters. At 80 columns they fill the row to its
  // last cell, where one line break too many would push every later row down; at 120 columns
  // nothing wraps by itself. The same row numbers must hold for both.
  for (const int columns : {80, 120}) {
    SCOPED_TRACE(::testing::Message() << columns << " columns");
    const std::vector<std::string> rows = TerminalScreen(command, columns);
    // Stops here if the screen is too short, as the checks below index up to rows[19].
    ASSERT_GE(rows.size(), 22u);
    EXPECT_EQ(rows[0], "ProBoard Utility CONNBAR Version 1.00 - calls charted by connect rate, ASC & ANS");
    EXPECT_EQ(rows[1], rule);
    EXPECT_EQ(rows[2], "Reading " + Dir() + "\\CONFIG.PRO   done");
    // The path reaches column 27: the count stands behind it and covers nothing.
    EXPECT_EQ(rows[3], "Analysing " + Dir() + "\\BINLOG.PB 6   done");
    EXPECT_EQ(rows[4], "Writing ASCII - File : charts\\CONNBAR.ASC   done");
    EXPECT_EQ(rows[5], "Writing ANSI  - File : charts\\CONNBAR.ANS   done");
    EXPECT_EQ(rows[6], rule);
    EXPECT_EQ(rows[7], "    0 x   300 connect(s)      0.00 %      0 x  1200 connect(s)      0.00 %");
    // The 6 records of the Analysing line are split here: 4 connects, which make up the 100 %, and
    // 2 local logins counted apart.
    EXPECT_EQ(rows[16], "Total :     4 connects      100.00 %        +     2 local logins found");
    EXPECT_EQ(rows[17], rule);
    EXPECT_EQ(rows[18], "ProBoard Utility CONNBAR Version 1.00    done");
    EXPECT_EQ(rows[19], "EXIT:0");
  }
}

// The Analysing line at 80 by 25: a board's short DOS path keeps the count
// at row 4, column 27 as it always stood; a host path of a board under
// Linux gets it behind its end, the path intact.
TEST_F(ConnbarRun, TheAnalysingLineOfShortAndLongSystemDirectories) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed: this test drives a real terminal";
  // The folder pb is in lower case while the path given to the run is C:\PB, so placing it takes a
  // match without regard to case.
  const std::filesystem::path pb = board / "home/sysop/dos/pb";
  std::filesystem::create_directories(pb / "TXT");
  WriteFile(pb / "CONFIG.PRO", ConfigRecord("C:\\PB\\TXT\\"));
  WriteFile(pb / "BINLOG.PB", LogRecords(kSixCalls));
  // The text ends in PROBOARD= so that each of the two runs can add its own system directory.
  const std::string run = "cd " + Dir() + " && env LC_ALL=C.UTF-8 TERM=xterm CONNBAR_DRIVE_C=" +
                          (board / "home/sysop/dos").string() + " PROBOARD=";
  // Four backslashes in the source are two in the command, and the shell in the pane turns those
  // into one: the run sees C:\PB.
  const std::vector<std::string> dos = TerminalScreen(run + "C:\\\\PB " + CONNBAR_BINARY + " ALL", 80);
  ASSERT_GE(dos.size(), 6u);
  EXPECT_EQ(dos[2], "Reading C:\\PB\\CONFIG.PRO   done");
  // "Analysing C:\PB\BINLOG.PB" is 25 characters long, so the count has room at column 27. It is
  // five wide, which puts the 6 in column 31.
  EXPECT_EQ(dos[3], "Analysing C:\\PB\\BINLOG.PB     6   done");
  EXPECT_EQ(dos[4], "Writing ASCII - File : C:\\PB\\TXT\\CONNBAR.ASC   done");

  // A host path as long as a Linux board's /home/sysop/dos/pb, within the test's directory.
  const std::vector<std::string> host =
      TerminalScreen(run + "home/sysop/dos/pb " + CONNBAR_BINARY + " ALL", 80);
  ASSERT_GE(host.size(), 6u);
  EXPECT_EQ(host[2], "Reading home/sysop/dos/pb\\CONFIG.PRO   done");
  // This text is 37 characters long and already past column 27, so the count follows after one
  // blank and without padding.
  EXPECT_EQ(host[3], "Analysing home/sysop/dos/pb\\BINLOG.PB 6   done");
}

// The sample board's CONFIG.PRO names C:\\PB\\TXTFILES\\: drive C: is inferred from
// its folder PB.
TEST_F(ConnbarRun, TheSampleBoardInEveryLayout) {
  // The chart's heading holds the date and time, which are compared below, so the run must not see
  // the real clock.
  CONNBAR_PIN_CLOCK();
  std::filesystem::copy(CONNBAR_SOURCE_DIR "/examples/board", board.path(),
                        std::filesystem::copy_options::recursive);
  const std::string system_dir = (board / "PB").string();
  // The first list spells out its type because the element type of the range is deduced from it;
  // the bare braces after it are converted to that type.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"ALL"}, {"NORM"}, {"FOUND"}, {"14400", "28800", "2400"}}) {
    // Both charts are removed before each run, or a run that wrote nothing would pass on the
    // charts of the layout before it.
    std::filesystem::remove(board / "PB/TXTFILES/CONNBAR.ASC");
    std::filesystem::remove(board / "PB/TXTFILES/CONNBAR.ANS");
    const testing::RunResult result = Run(args, system_dir);
    EXPECT_EQ(result.exit_code, 0) << args[0];
    EXPECT_NE(result.out.find(ChartLines("C:\\PB\\TXTFILES\\")), std::string::npos) << result.out;
    const std::string ascii = ReadFile(board / "PB/TXTFILES/CONNBAR.ASC");
    const std::string ansi = ReadFile(board / "PB/TXTFILES/CONNBAR.ANS");
    EXPECT_EQ(ascii.rfind("Baudrate Statistic generated on  5 Mar 1995 at  9:07 for the last  1447 Calls\r\n", 0), 0u);
    // The last two sequences reset the colours and move the cursor 255 columns to the left, which
    // brings it to the start of the row.
    EXPECT_TRUE(ansi.ends_with("\x1B[0m\x1B[255D"));
  }
}

// Boards whose CONFIG.PRO holds DOS paths, as a board run under a DOS emulator has them.
class DosPathRun : public ConnbarRun {
 protected:
  // The folders are in lower case while CONFIG.PRO says C:\PB\TXTFILES\, so the tests of this
  // class also cover a DOS path matched to host names that differ in case.
  void SetUp() override {
    ConnbarRun::SetUp();
    std::filesystem::create_directories(board / "dos/pb/txtfiles");
  }

  // The host path of the system directory, handed to Run as its second argument.
  std::string DosBoard() const { return (board / "dos/pb").string(); }

  void WriteDosBoard(const std::string& config) {
    WriteFile(board / "dos/pb/CONFIG.PRO", config);
    WriteFile(board / "dos/pb/BINLOG.PB", LogRecords(kSixCalls));
  }

  const std::string new_board_config = NewBoardConfig();  // its text-files path is C:\PB\TXTFILES\.
};

TEST_F(DosPathRun, TheDriveIsInferredFromTheSystemDirectory) {
  CONNBAR_PIN_CLOCK();
  WriteDosBoard(new_board_config);
  // The old chart is all x under a lower-case name, so any old byte left over would show in the
  // comparison with the fixture.
  WriteFile(board / "dos/pb/txtfiles/connbar.asc", std::string(50000, 'x'));
  const testing::RunResult result = Run({"ALL"}, DosBoard());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find(ChartLines("C:\\PB\\TXTFILES\\")), std::string::npos) << result.out;
  testing::ExpectBytesMatchFixture(ReadFile(board / "dos/pb/txtfiles/connbar.asc"),
                                   "app/testdata/six_calls_all.asc.txt");
  testing::ExpectBytesMatchFixture(ReadFile(board / "dos/pb/txtfiles/CONNBAR.ANS"),
                                   "app/testdata/six_calls_all.ans.txt");
  // Exactly these two names: the new ASCII chart took over the existing name connbar.asc, and no
  // CONNBAR.ASC was made beside it. The ANSI chart had no earlier file and gets the upper-case
  // name.
  EXPECT_EQ(FileNames(board / "dos/pb/txtfiles"),
            (std::set<std::string>{"CONNBAR.ANS", "connbar.asc"}));
}

TEST_F(DosPathRun, AMappedDriveWinsAndProboardMayBeADosPath) {
  WriteDosBoard(new_board_config);
  std::filesystem::create_directories(board / "mapped/PB/TxtFiles");
  // The folder dos would be inferred as drive C:, as in the test before. The variable points
  // elsewhere, so the place of the charts shows which of the two counts.
  extra_env["CONNBAR_DRIVE_C"] = (board / "mapped").string();
  const testing::RunResult host = Run({"ALL"}, DosBoard());
  EXPECT_EQ(host.exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(board / "mapped/PB/TxtFiles/CONNBAR.ASC"));
  EXPECT_TRUE(std::filesystem::exists(board / "mapped/PB/TxtFiles/CONNBAR.ANS"));
  // This must be checked before the second run, which does write its chart to this place.
  EXPECT_FALSE(std::filesystem::exists(board / "dos/pb/txtfiles/CONNBAR.ASC"));

  // Now C: is the folder that really holds pb, so the system directory can itself be given as a
  // DOS path.
  extra_env["CONNBAR_DRIVE_C"] = (board / "dos").string();
  const testing::RunResult dos = Run({"ALL"}, "C:\\PB");
  EXPECT_EQ(dos.exit_code, 0);
  EXPECT_EQ(dos.out.rfind(kBanner + "Reading C:\\PB\\CONFIG.PRO   done\n" +
                              "Analysing C:\\PB\\BINLOG.PB    6   done\n" +
                              ChartLines("C:\\PB\\TXTFILES\\"), 0),
            0u)
      << dos.out;
  EXPECT_TRUE(std::filesystem::exists(board / "dos/pb/txtfiles/CONNBAR.ASC"));
}

// The file name is joined straight to the configured text: C:\PB\TXTFILES and CONNBAR.ASC give
// C:\PB\TXTFILESCONNBAR.ASC. The chart lands in pb, although a folder txtfiles exists there.
TEST_F(DosPathRun, AChartDirWithoutTrailingBackslashIsAPlainPrefix) {
  WriteDosBoard(ConfigRecord("C:\\PB\\TXTFILES"));
  const testing::RunResult result = Run({"FOUND"}, DosBoard());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find(ChartLines("C:\\PB\\TXTFILES")), std::string::npos) << result.out;
  EXPECT_TRUE(std::filesystem::exists(board / "dos/pb/TXTFILESCONNBAR.ASC"));
  EXPECT_TRUE(std::filesystem::exists(board / "dos/pb/TXTFILESCONNBAR.ANS"));
}

TEST_F(DosPathRun, AnUnmappedDriveCreatesNoChartAndSaysWhichVariableToSet) {
  WriteDosBoard(ConfigRecord("D:\\BBS\\TXTFILES\\"));
  const testing::RunResult result = Run({"FOUND"}, DosBoard());
  EXPECT_EQ(result.exit_code, 1);
  // The log is still analysed to the end, with its count of 6. The two bare "done" lines belong to
  // the charts that could not be placed.
  EXPECT_NE(result.out.find("BINLOG.PB    6   done\n   done\n   done\n"), std::string::npos)
      << result.out;
  EXPECT_EQ(result.err,
            "connbar: cannot place D:\\BBS\\TXTFILES\\CONNBAR.ASC: drive D: is not mapped; set "
            "CONNBAR_DRIVE_D to its host directory\n"
            "connbar: cannot place D:\\BBS\\TXTFILES\\CONNBAR.ANS: drive D: is not mapped; set "
            "CONNBAR_DRIVE_D to its host directory\n");
}

TEST_F(DosPathRun, ADriveVariableThatNamesNoDirectorySaysSo) {
  WriteDosBoard(ConfigRecord("D:\\BBS\\"));
  // A variable that is set but leads nowhere gets a message other than that for an unset one: it
  // repeats the variable with its value.
  extra_env["CONNBAR_DRIVE_D"] = "/no/such/drive";
  const testing::RunResult result = Run({"FOUND"}, DosBoard());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err,
            "connbar: cannot place D:\\BBS\\CONNBAR.ASC: CONNBAR_DRIVE_D=/no/such/drive is no directory\n"
            "connbar: cannot place D:\\BBS\\CONNBAR.ANS: CONNBAR_DRIVE_D=/no/such/drive is no directory\n");
}

// A board set up for the host names the host's own folder.
TEST_F(ConnbarRun, ARootedHostChartDirIsTheHostsOwnPath) {
  // The slash at the end is needed because the chart's name is joined to this text as it stands.
  const std::string chart_dir = (board / "charts").string() + "/";
  ASSERT_LE(chart_dir.size(), 61u);
  WriteBoard(LogRecords(kSixCalls), chart_dir);
  const testing::RunResult result = Run({"FOUND"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind(kBanner + Reading() + Analysing("    6") + ChartLines(chart_dir), 0), 0u)
      << result.out;
  EXPECT_EQ(FileNames(board / "charts"), (std::set<std::string>{"CONNBAR.ANS", "CONNBAR.ASC"}));
}

TEST_F(DosPathRun, ARootedChartDirWithoutADriveIsOnTheBoardsDrive) {
  // A path that begins with a backslash is a DOS path without a drive, unlike one that begins with
  // a slash, which the test above takes as the host's own.
  WriteDosBoard(ConfigRecord("\\PB\\TXTFILES\\"));
  // The unmapped case has to come first: once set, the variable stays in extra_env for the runs
  // that follow.
  for (const bool mapped : {false, true}) {
    if (mapped) extra_env["CONNBAR_DRIVE_C"] = (board / "dos").string();
    std::filesystem::remove(board / "dos/pb/txtfiles/CONNBAR.ASC");
    const testing::RunResult result = Run({"FOUND"}, DosBoard());
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(std::filesystem::exists(board / "dos/pb/txtfiles/CONNBAR.ASC")) << mapped;
  }
}

// The charts one whole run writes, for comparing what other runs leave.
class ChartVersions : public ConnbarRun {
 protected:
  void SetUp() override {
    ConnbarRun::SetUp();
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests may count
    // on both versions being there.
    if (!HaveFaketime()) GTEST_SKIP() << "faketime is not installed: this test compares whole charts";
    // Set before the first run, as the charts carry the time they were made and could not be
    // compared across runs otherwise.
    pin_clock = true;
    WriteBoard(LogRecords(kSixCalls));
    for (const char* layout : {"ALL", "FOUND"}) {
      ASSERT_EQ(Run({layout}).exit_code, 0);
      versions[layout] = {ReadFile(board / "charts/CONNBAR.ASC"), ReadFile(board / "charts/CONNBAR.ANS")};
    }
  }

  bool IsAWholeVersion(const std::string& bytes, bool ansi) const {
    for (const auto& [layout, charts] : versions) {
      if (bytes == (ansi ? charts.second : charts.first)) return true;
    }
    return false;
  }

  // Keyed by layout; the first of each pair is the ASCII chart, the second the ANSI chart.
  std::map<std::string, std::pair<std::string, std::string>> versions;
};

TEST_F(ChartVersions, AConsoleThatGoesAwayLeavesEachChartOldOrWholeNew) {
  for (int lines = 0; lines <= 8; ++lines) {
    SCOPED_TRACE(::testing::Message() << "the reader goes after " << lines << " lines");
    WriteFile(board / "charts/CONNBAR.ASC", "old ascii");
    WriteFile(board / "charts/CONNBAR.ANS", "old ansi");
    testing::RunOptions head;
    head.stdout_lines_read = lines;
    const testing::RunResult result = Run({"FOUND"}, std::nullopt, head);
    // Either status can be right: the run may have sent all its output before the reader went, or
    // may meet the closed pipe and end with 160.
    EXPECT_TRUE(result.exit_code == 160 || result.exit_code == 0) << result.exit_code;
    const std::string ascii = ReadFile(board / "charts/CONNBAR.ASC");
    const std::string ansi = ReadFile(board / "charts/CONNBAR.ANS");
    // The two charts are judged separately, so a new ASCII chart beside an old ANSI chart is
    // allowed. A mixture within one file is not.
    EXPECT_TRUE(ascii == "old ascii" || ascii == versions["FOUND"].first) << ascii.size();
    EXPECT_TRUE(ansi == "old ansi" || ansi == versions["FOUND"].second) << ansi.size();
    if (lines == 0) {  // the reader went before the run began
      EXPECT_EQ(result.exit_code, 160);
      EXPECT_EQ(ascii, "old ascii");
      EXPECT_EQ(ansi, "old ansi");
    }
    // No working file may be left behind, wherever the run was cut off.
    EXPECT_EQ(FileNames(board / "charts"), (std::set<std::string>{"CONNBAR.ANS", "CONNBAR.ASC"}));
  }
}

// What cron mails and a journal keeps: the plain form in UTF-8 under a
// UTF-8 locale, else plain ASCII, never a raw code-page-437 byte.
TEST_F(ConnbarRun, ThePlainFormIsUtf8OrAscii) {
  WriteBoard(LogRecords(kSixCalls));
  const auto out_under = [&](std::map<std::string, std::string> locale) {
    testing::RunOptions options = Options({"ALL"});
    options.env.erase("LC_ALL");
    // merge leaves keys alone that are already in the map, so LC_ALL had to be erased first for
    // the locale asked for to take effect.
    options.env.merge(locale);
    return testing::RunConnbarBinary(options).out;
  };
  for (const auto& ascii : {out_under({}), out_under({{"LC_ALL", "C"}}), out_under({{"LANG", "POSIX"}})}) {
    // Counts bytes with the top bit set, of which ASCII has none. Testing the bit works whether
    // char is signed or not.
    EXPECT_EQ(std::count_if(ascii.begin(), ascii.end(), [](char c) { return c & 0x80; }), 0) << ascii;
    EXPECT_NE(ascii.find("\n" + std::string(80, '-') + "\n"), std::string::npos) << ascii;
  }
  const std::string utf8 = out_under({{"LC_ALL", "C.UTF-8"}});
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "\u2500";
  EXPECT_NE(utf8.find("\n" + rule + "\n"), std::string::npos) << utf8;
  // Valid UTF-8: every lead byte followed by as many continuation bytes as it says.
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The rule's character U+2500 is the bytes E2 94 80: the lead E2 gives 3, and the two bytes
    // after it must have the form 10xxxxxx. Bytes from 80 to C1 cannot begin a character, so they
    // give 0 and fail.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    ASSERT_NE(length, 0u) << "a stray byte at " << i;
    for (std::size_t k = 1; k < length; ++k) {
      // A character cut off at the end of the output fails here, before the index could run past
      // the string.
      ASSERT_LT(i + k, utf8.size());
      ASSERT_EQ(static_cast<unsigned char>(utf8[i + k]) & 0xC0, 0x80) << "at " << i;
    }
    i += length;
  }
}

// Bytes that would act on a terminal: a title, a clear screen, a C1 CSI.
const std::string kHostile = "\x1B]0;owned\x07\x1B[2J\x9B" "2J";

bool ActsOnATerminal(const std::string& bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || (byte >= 0x7F && byte < 0xA0)) return true;
  }
  return false;
}

TEST_F(ConnbarRun, NothingFromABoardFileActsOnTheTerminal) {
  // The chart folder with the hostile name does not exist, so the run fails and has cause to
  // repeat that name in its message.
  WriteBoard(LogRecords(kSixCalls), kHostile + "\\");
  // The hostile text holds neither a slash nor a zero byte, so the system takes it as an ordinary
  // folder name.
  const std::filesystem::path hostile_board = board / ("pb" + kHostile);
  std::filesystem::create_directory(hostile_board);
  // The extra byte leaves the log with an incomplete record at its end, which brings on error 100
  // in a board whose own path is hostile.
  WriteFile(hostile_board / "BINLOG.PB", LogRecords({2400}) + "x");
  for (const char* locale : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    extra_env["LC_ALL"] = locale;
    const testing::RunResult unwritable = Run({"ALL"});
    EXPECT_EQ(unwritable.exit_code, 1);
    EXPECT_NE(unwritable.err.find("connbar: cannot write "), std::string::npos) << unwritable.err;
    const testing::RunResult broken = Run({"ALL"}, hostile_board.string());
    EXPECT_EQ(broken.exit_code, 100);
    EXPECT_NE(broken.err.find("Runtime error 100 at ScanConnectLog "), std::string::npos);
    for (const std::string& bytes : {unwritable.out, unwritable.err, broken.out, broken.err}) {
      EXPECT_FALSE(ActsOnATerminal(bytes)) << EscapeBytes(bytes);
    }
    extra_env["FORCE_COLOR"] = "1";
    const testing::RunResult coloured = Run({"ALL"}, hostile_board.string());
    extra_env.erase("FORCE_COLOR");
    // Coloured output has escape sequences of its own, so this run is searched for particular
    // ones: the start of a title, the C1 byte and the bell.
    EXPECT_EQ(coloured.out.find("\x1B]"), std::string::npos);
    EXPECT_EQ(coloured.out.find('\x9B'), std::string::npos);
    EXPECT_EQ(coloured.out.find('\x07'), std::string::npos);
  }
}

// The run's Latin-1 locale is made for the test, in a folder of its own.
TEST_F(ConnbarRun, ADriveLikeByteOfALatin1LocaleIsNoDrive) {
  const std::string latin1 = "en_US.ISO-8859-1";
  const testing::TempDir locales;
  // A name with a slash in it makes localedef write to that folder and not to the system's own
  // locales.
  const std::string made = "localedef -i en_US -f ISO-8859-1 " + (locales / latin1).string() + " >/dev/null 2>&1";
  if (std::system(made.c_str()) != 0) {
    GTEST_SKIP() << "localedef cannot make " << latin1 << " here (it needs the package locales)";
  }
  // Asks the C library which character set it really uses. If the locale could not be loaded,
  // programs would stay in the C locale and the test would prove nothing.
  const std::string charmap = "LOCPATH=" + locales.path().string() + " LC_ALL=" + latin1 + " locale charmap";
  FILE* answer = ::popen(charmap.c_str(), "r");
  char name[64] = {};
  ASSERT_TRUE(answer && std::fgets(name, sizeof name, answer));
  ::pclose(answer);
  // fgets keeps the line's end, hence the newline in the expected text.
  ASSERT_EQ(std::string(name), "ISO-8859-1\n") << "the locale made was not taken";
  // In Latin-1 the byte E9 is a letter, so a test for letters that follows the locale would take
  // "\xE9:" for a drive.
  WriteBoard(LogRecords(kSixCalls), "\xE9:\\PB\\");
  extra_env["LOCPATH"] = locales.path().string();
  extra_env["LC_ALL"] = latin1;
  const testing::RunResult result = Run({"ALL"});
  // A relative folder that does not exist, not a drive that is not mapped.
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_NE(result.err.find("No such file or directory"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("not mapped"), std::string::npos) << result.err;
  EXPECT_FALSE(ActsOnATerminal(result.out + result.err));
}

TEST_F(ConnbarRun, RatesOutsideTheTableOfTheSampleBoard) {
  std::filesystem::copy(CONNBAR_SOURCE_DIR "/examples/board", board.path(),
                        std::filesystem::copy_options::recursive);
  const std::string system_dir = (board / "PB").string();
  // Returns the chart's line from the label up to its line end, or an empty string, which fails
  // the ends_with checks. The file is read anew at each call, so the result belongs to the latest
  // run.
  const auto row = [&](const std::string& label) {
    const std::string chart = ReadFile(board / "PB/TXTFILES/CONNBAR.ASC");
    const std::size_t start = chart.find(label + " (");
    return start == std::string::npos ? "" : chart.substr(start, chart.find("\r\n", start) - start);
  };
  ASSERT_EQ(Run({"28800", "31200", "33600"}, system_dir).exit_code, 0);
  // Labels are filled up with blanks to six characters, as in " 31200" and "   FOO".
  EXPECT_TRUE(row(" 31200").ends_with("  49")) << row(" 31200");
  EXPECT_TRUE(row(" 33600").ends_with("  68")) << row(" 33600");
  ASSERT_EQ(Run({"2400", "033600", "FOO"}, system_dir).exit_code, 0);
  // 033600 is matched as written and not as a number: it counts 0 calls, although 33600 had 68 in
  // the run before. The 60 blanks are the empty bar.
  EXPECT_TRUE(row("033600").ends_with("( 0.0%)\xB3" + std::string(60, ' ') + "   0")) << row("033600");
  EXPECT_TRUE(row("   FOO").ends_with("   0")) << row("   FOO");
}

// A scan on a real terminal, interrupted: each read of the log is held up
// by strace, so that the scan lasts seconds and Ctrl-C comes while it goes on.
TEST_F(ConnbarRun, AnInterruptedRunGivesTheTerminalBackAndEndsByItsSignal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed: this test drives a real terminal";
  // Tried out beforehand, because strace may be installed and still be forbidden to trace, as in
  // some containers.
  if (std::system("strace -f -qq -e trace=none true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace cannot run here: this test holds up each read of the log";
  }
  WriteFile(board / "CONFIG.PRO", ConfigRecord("charts\\"));
  // With 0.2 seconds added to each read, 31 blocks make the scan last about 6 seconds.
  WriteFile(board / "BINLOG.PB", LogRecords(std::vector<std::int32_t>(10'000, 28800)));  // 31 blocks
  // An interactive shell, as a sysop has: the run is its foreground job.
  const std::string socket = "connbar-sigint-" + std::to_string(::getpid());
  const std::string tmux = "tmux -L " + socket + " ";
  ASSERT_EQ(std::system((tmux + "-f /dev/null new-session -d -x 80 -y 25 "
                                "\"env PS1='shell$ ' bash --norc --noprofile -i\"")
                            .c_str()),
            0);
  // The option -e keeps the colour sequences in the captured text, which the check on the prompt
  // needs.
  const auto screen = [&] {
    std::string text;
    FILE* pane = ::popen((tmux + "capture-pane -p -e").c_str(), "r");
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pane)) text += buffer;
    ::pclose(pane);
    return text;
  };
  // Gives up after 250 waits of 20 ms without reporting it; the checks after the calls then fail
  // on what the screen lacks.
  const auto wait_for = [&](const std::string& text) {
    for (int wait = 0; wait < 250 && screen().find(text) == std::string::npos; ++wait) ::usleep(20'000);
  };
  wait_for("shell$");  // the pane shows no blank at a row's end
  // -P limits the delay to reads of the log, so the program's start is not slowed down. Strace's
  // own report goes to /dev/null, away from the screen under test.
  const std::string held_reads = "strace -f -qq -o /dev/null -P " + (board / "BINLOG.PB").string() +
                                 " -e trace=read -e inject=read:delay_enter=200000 ";
  // Leak detection is switched off because it does not work in a process that is being traced.
  ASSERT_TRUE(Shell(tmux + "send-keys 'cd " + Dir() + " && LC_ALL=C.UTF-8 TERM=xterm PROBOARD=" + Dir() +
                    " ASAN_OPTIONS=detect_leaks=0 " + held_reads + CONNBAR_BINARY + " ALL' Enter"));
  // Ctrl-C must wait for this word: sent earlier, it could hit the shell or a program that has not
  // begun its scan.
  wait_for("Analysing");
  ASSERT_TRUE(Shell(tmux + "send-keys C-c"));
  ASSERT_TRUE(Shell(tmux + "send-keys 'echo EXIT:$?' Enter"));
  // The typed command shows as EXIT:$? on the screen, so this waits for the answer and not for the
  // echo of the keys.
  wait_for("EXIT:1");
  const std::string shown = screen();
  Shell(tmux + "kill-server 2>/dev/null");
  // 130 is 128 plus 2, the number of SIGINT: the shell reports a job ended by that signal.
  EXPECT_NE(shown.find("\nEXIT:130"), std::string::npos) << EscapeBytes(shown);
  // The prompt after the run shows in the terminal's own colour, not
  // blinking: the last rendition before it puts every attribute back.
  const std::size_t prompt = shown.rfind("$ echo EXIT");
  ASSERT_NE(prompt, std::string::npos) << EscapeBytes(shown);
  // Finds the nearest escape sequence at or before the prompt, the one that decides how the prompt
  // is shown.
  const std::size_t last = shown.rfind("\x1B[", prompt);
  ASSERT_NE(last, std::string::npos);
  // Cuts out what lies between "\x1B[" and "m". For "\x1B[0;39m" the m is 6 past the start, so 4
  // characters are taken: "0;39".
  std::istringstream parameters(shown.substr(last + 2, shown.find('m', last) - last - 2));
  for (std::string parameter; std::getline(parameters, parameter, ';');) {
    // 0 resets everything, 22 ends bold, 25 ends blinking, and 39 and 49 are the default text and
    // background colours.
    EXPECT_TRUE(parameter == "0" || parameter == "22" || parameter == "39" || parameter == "49" ||
                parameter == "25")
        << EscapeBytes(shown.substr(last, prompt - last));
  }
  // The signal came during the scan, before any chart, so not even a part of one may be found.
  EXPECT_EQ(FileNames(board / "charts"), std::set<std::string>{});
}

}  // namespace
}  // namespace connbar
