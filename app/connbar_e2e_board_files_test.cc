// End-to-end runs on POSIX of the board's own files: directories, devices,
// named pipes and links in their place, the sample board in every layout
// and its rates outside the table.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "testing/e2e_fixture.h"
#include "testing/run_binary_posix.h"

namespace connbar {
namespace {

using namespace connbar::testing;

// The README's example, as written: make_board DIR --calls N makes DIR and
// a board like the sample one, whose CONFIG.PRO names C:\DIR's name\TXTFILES\,
// and PROBOARD=DIR connbar ALL charts it at once; --help only tells.
TEST_F(ConnbarRun, TheReadmesBoardMakingExampleWorksAsWritten) {
  const std::filesystem::path dir = board / "new/myboard";
  const std::string make = TargetCommand(CONNBAR_MAKE_BOARD) + " " + dir.string() + " --calls 40";
  ASSERT_EQ(std::system(make.c_str()), 0);
  const testing::RunResult result = Run({"ALL"}, dir.string());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(FileNames(dir / "TXTFILES"), (std::set<std::string>{"CONNBAR.ANS", "CONNBAR.ASC"}));
  EXPECT_NE(result.out.find("Total :    "), std::string::npos) << result.out;
  const std::string help = std::string("cd ") + board.path().string() + " && " +
                           TargetCommand(CONNBAR_MAKE_BOARD) + " --help >help.txt";
  ASSERT_EQ(std::system(help.c_str()), 0);
  EXPECT_TRUE(ReadFile(board / "help.txt").starts_with("usage: make_board DIR"));
  EXPECT_FALSE(std::filesystem::exists(board / "--help"));
}

TEST_F(ConnbarRun, BoardFilesThatAreDirectoriesOrUnreadableAreSkipped) {
  std::filesystem::create_directory(board / "config.pro");
  WriteFile(board / "BINLOG.PB", LogRecords({2400}));
  ::chmod((board / "BINLOG.PB").c_str(), 0);
  const testing::RunResult result = Run({"ALL"});
  EXPECT_EQ(result.exit_code, 1);
  // Root reads a file without read permission all the same.
  const bool root = ::geteuid() == 0;
  EXPECT_EQ(result.out.rfind(kBanner + Reading() + Analysing(root ? "    1" : "") +
                                 (root ? ChartLines("") : "   done\n   done\n"),
                             0),
            0u)
      << result.out;
  // Where the charts go is told only when they are then written: not when
  // the log could not be read either.
  std::string notes = "connbar: " + Dir() + "/config.pro: not a regular file" +
                      (root ? "; the charts go to the current directory" : "") + "\n";
  if (!root) {
    notes += "connbar: " + Dir() +
             "/BINLOG.PB: Permission denied; no chart written, the bulletins stay as they were\n";
  }
  EXPECT_EQ(result.err, notes);
}

// A log in the shape of a device or a directory replaces no bulletin.
TEST_F(ConnbarRun, ALogThatIsNoFileReplacesNoBulletin) {
  WriteFile(board / "CONFIG.PRO", ConfigRecord("charts\\"));
  WriteFile(board / "charts/CONNBAR.ASC", "1447 calls");
  WriteFile(board / "charts/CONNBAR.ANS", "1447 calls in colour");
  for (const char* device : {"/dev/zero", ""}) {
    SCOPED_TRACE(device);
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
                              "/BINLOG.PB: not a regular file; no chart written, the bulletins stay as "
                              "they were\n");
    EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ASC"), "1447 calls");
    EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ANS"), "1447 calls in colour");
  }
}

TEST_F(ConnbarRun, NamedPipesAndLinksInPlaceOfFilesAreSkippedAndHoldNothingUp) {
  WriteFile(board / "CONFIG.PRO", ConfigRecord("charts\\"));
  ASSERT_EQ(::mkfifo((board / "BINLOG.PB").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((board / "charts/CONNBAR.ASC").c_str(), 0644), 0);
  WriteFile(board / "secret", "root's own file");
  ::chmod((board / "secret").c_str(), 0600);
  std::filesystem::create_symlink(board / "secret", board / "charts/CONNBAR.ANS");
  // A reader that never reads would hold up a run that wrote into the pipe.
  const int reader = ::open((board / "charts/CONNBAR.ASC").c_str(), O_RDONLY | O_NONBLOCK);
  const testing::RunResult result = Run({"ALL", "9600"});
  ::close(reader);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out.rfind(kBanner + Reading() + Analysing("") + "   done\n   done\n", 0), 0u)
      << result.out;
  EXPECT_EQ(result.err, "connbar: ignored after ALL: 9600\nconnbar: " + Dir() +
                            "/BINLOG.PB: not a regular file; no chart written, the bulletins stay as they "
                            "were\n")
      << result.err;
  // With a log, each chart is refused for what stands in its place.
  std::filesystem::remove(board / "BINLOG.PB");
  WriteFile(board / "BINLOG.PB", LogRecords({2400}));
  const int again = ::open((board / "charts/CONNBAR.ASC").c_str(), O_RDONLY | O_NONBLOCK);
  const testing::RunResult charts = Run({"ALL"});
  ::close(again);
  EXPECT_EQ(charts.exit_code, 1);
  EXPECT_EQ(charts.err,
            "connbar: cannot write charts/CONNBAR.ASC: not a regular file\n"
            "connbar: cannot write charts/CONNBAR.ANS: a symbolic link\n");
  EXPECT_EQ(ReadFile(board / "secret"), "root's own file");
  EXPECT_TRUE(std::filesystem::is_symlink(board / "charts/CONNBAR.ANS"));
}

// The sample board's CONFIG.PRO names C:\\PB\\TXTFILES\\: drive C: is inferred from
// its folder PB.
TEST_F(ConnbarRun, TheSampleBoardInEveryLayout) {
  CONNBAR_PIN_CLOCK();
  std::filesystem::copy(CONNBAR_SOURCE_DIR "/examples/board", board.path(),
                        std::filesystem::copy_options::recursive);
  const std::string system_dir = (board / "PB").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"ALL"}, {"NORM"}, {"FOUND"}, {"14400", "28800", "2400"}}) {
    std::filesystem::remove(board / "PB/TXTFILES/CONNBAR.ASC");
    std::filesystem::remove(board / "PB/TXTFILES/CONNBAR.ANS");
    const testing::RunResult result = Run(args, system_dir);
    EXPECT_EQ(result.exit_code, 0) << args[0];
    EXPECT_NE(result.out.find(ChartLines("C:\\PB\\TXTFILES\\")), std::string::npos) << result.out;
    const std::string ascii = ReadFile(board / "PB/TXTFILES/CONNBAR.ASC");
    const std::string ansi = ReadFile(board / "PB/TXTFILES/CONNBAR.ANS");
    EXPECT_EQ(
        ascii.rfind("Baudrate Statistic generated on  5 Mar 1995 at  9:07 for the last  1447 Calls\r\n", 0),
        0u);
    EXPECT_TRUE(ansi.ends_with("\x1B[0m\x1B[255D"));
  }
}

TEST_F(ConnbarRun, RatesOutsideTheTableOfTheSampleBoard) {
  std::filesystem::copy(CONNBAR_SOURCE_DIR "/examples/board", board.path(),
                        std::filesystem::copy_options::recursive);
  const std::string system_dir = (board / "PB").string();
  const auto row = [&](const std::string& label) {
    const std::string chart = ReadFile(board / "PB/TXTFILES/CONNBAR.ASC");
    const std::size_t start = chart.find(label + " (");
    return start == std::string::npos ? "" : chart.substr(start, chart.find("\r\n", start) - start);
  };
  ASSERT_EQ(Run({"28800", "31200", "33600"}, system_dir).exit_code, 0);
  EXPECT_TRUE(row(" 31200").ends_with("  49")) << row(" 31200");
  EXPECT_TRUE(row(" 33600").ends_with("  68")) << row(" 33600");
  ASSERT_EQ(Run({"2400", "033600", "FOO"}, system_dir).exit_code, 0);
  EXPECT_TRUE(row("033600").ends_with("( 0.0%)\xB3" + std::string(60, ' ') + "   0")) << row("033600");
  EXPECT_TRUE(row("   FOO").ends_with("   0")) << row("   FOO");
}

}  // namespace
}  // namespace connbar
