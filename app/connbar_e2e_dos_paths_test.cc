// End-to-end runs on POSIX of boards whose CONFIG.PRO holds DOS paths, as a
// board run under a DOS emulator has them: drives mapped, inferred, or the
// host's own paths.

#include <gtest/gtest.h>

#include "testing/e2e_fixture.h"
#include "testing/run_binary_posix.h"

namespace connbar {
namespace {

using namespace connbar::testing;

// Boards whose CONFIG.PRO holds DOS paths, as a board run under a DOS emulator has them.
class DosPathRun : public ConnbarRun {
 protected:
  // Makes the folders in lower case, while the configs below mostly spell them in capitals
  // (C:\PB\TXTFILES\), so a chart lands here only if names are matched without regard to case.
  void SetUp() override {
    ConnbarRun::SetUp();
    std::filesystem::create_directories(board / "dos/pb/txtfiles");
  }

  // The host path of the board folder, handed to Run as the place of the board; one run below
  // gives C:\PB in its stead.
  std::string DosBoard() const { return (board / "dos/pb").string(); }

  // Puts config and log beside each other in dos/pb. Call it before Run; a test then varies only
  // the config record and the drive variables.
  void WriteDosBoard(const std::string& config) {
    WriteFile(board / "dos/pb/CONFIG.PRO", config);
    WriteFile(board / "dos/pb/BINLOG.PB", LogRecords(kSixCalls));
  }

  const std::string new_board_config = NewBoardConfig();  // its text-files path is C:\PB\TXTFILES\.
};

TEST_F(DosPathRun, TheDriveIsInferredFromTheSystemDirectory) {
  // The charts are compared byte for byte with stored fixtures, so the clock has to be pinned
  // before the run.
  CONNBAR_PIN_CLOCK();
  WriteDosBoard(new_board_config);
  // An old chart under a lower-case name, filled with x: any byte of it left behind by the run
  // would break the comparison below.
  WriteFile(board / "dos/pb/txtfiles/connbar.asc", std::string(50000, 'x'));
  const testing::RunResult result = Run({"ALL"}, DosBoard());
  EXPECT_EQ(result.exit_code, 0);
  // The console shows the DOS path as configured, not the host path it was resolved to.
  EXPECT_NE(result.out.find(ChartLines("C:\\PB\\TXTFILES\\")), std::string::npos) << result.out;
  testing::ExpectBytesMatchFixture(ReadFile(board / "dos/pb/txtfiles/connbar.asc"),
                                   "app/testdata/six_calls_all.asc.txt");
  testing::ExpectBytesMatchFixture(ReadFile(board / "dos/pb/txtfiles/CONNBAR.ANS"),
                                   "app/testdata/six_calls_all.ans.txt");
  // The exact set shows that the old name connbar.asc was reused, with no second CONNBAR.ASC
  // beside it and no temporary left over.
  EXPECT_EQ(FileNames(board / "dos/pb/txtfiles"), (std::set<std::string>{"CONNBAR.ANS", "connbar.asc"}));
}

// A drive mapped to a symbolic link to a folder is that folder.
TEST_F(DosPathRun, ADriveMappedToALinkToAFolderIsThatFolder) {
  WriteDosBoard(new_board_config);
  std::filesystem::create_directories(board / "mapped/PB/TXTFILES");
  std::filesystem::create_directory_symlink(board / "mapped", board / "drive-c");
  extra_env["CONNBAR_DRIVE_C"] = (board / "drive-c").string();
  const testing::RunResult result = Run({"ALL"}, DosBoard());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(std::filesystem::exists(board / "mapped/PB/TXTFILES/CONNBAR.ASC"));
  EXPECT_TRUE(std::filesystem::exists(board / "mapped/PB/TXTFILES/CONNBAR.ANS"));
}

TEST_F(DosPathRun, AMappedDriveWinsAndProboardMayBeADosPath) {
  WriteDosBoard(new_board_config);
  std::filesystem::create_directories(board / "mapped/PB/TxtFiles");
  extra_env["CONNBAR_DRIVE_C"] = (board / "mapped").string();
  const testing::RunResult host = Run({"ALL"}, DosBoard());
  EXPECT_EQ(host.exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(board / "mapped/PB/TxtFiles/CONNBAR.ASC"));
  EXPECT_TRUE(std::filesystem::exists(board / "mapped/PB/TxtFiles/CONNBAR.ANS"));
  // SetUp made this folder too, and an inferred drive would have led here; its lack of a chart
  // shows that the variable took precedence.
  EXPECT_FALSE(std::filesystem::exists(board / "dos/pb/txtfiles/CONNBAR.ASC"));

  // Same board, but C: is now board/dos, so the board path C:\PB given to Run leads to dos/pb,
  // where the config and log are.
  extra_env["CONNBAR_DRIVE_C"] = (board / "dos").string();
  const testing::RunResult dos = Run({"ALL"}, "C:\\PB");
  EXPECT_EQ(dos.exit_code, 0);
  // rfind with position 0 can match only at the very start, so a result of 0 means that the output
  // begins with this text.
  EXPECT_EQ(dos.out.rfind(kBanner + "Reading C:\\PB\\CONFIG.PRO   done\n" +
                              "Analysing C:\\PB\\BINLOG.PB    6   done\n" + ChartLines("C:\\PB\\TXTFILES\\"),
                          0),
            0u)
      << dos.out;
  EXPECT_TRUE(std::filesystem::exists(board / "dos/pb/txtfiles/CONNBAR.ASC"));
}

TEST_F(DosPathRun, AChartDirWithoutTrailingBackslashIsAPlainPrefix) {
  // Without the last backslash the file name is joined straight on: C:\PB\TXTFILES plus
  // CONNBAR.ASC gives TXTFILESCONNBAR.ASC in dos/pb, although a folder txtfiles exists there.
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
  // The log is still counted in full (6 calls); each of the two charts then ends in a bare "done".
  EXPECT_NE(result.out.find("BINLOG.PB    6   done\n   done\n   done\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.err,
            "connbar: cannot place D:\\BBS\\TXTFILES\\CONNBAR.ASC: drive D: is not mapped; set "
            "CONNBAR_DRIVE_D to its host directory\n"
            "connbar: cannot place D:\\BBS\\TXTFILES\\CONNBAR.ANS: drive D: is not mapped; set "
            "CONNBAR_DRIVE_D to its host directory\n");
}

TEST_F(DosPathRun, ADriveVariableThatNamesNoDirectorySaysSo) {
  WriteDosBoard(ConfigRecord("D:\\BBS\\"));
  // Set but wrong differs from unset: the message quotes the variable with its value instead of
  // asking for it to be set.
  extra_env["CONNBAR_DRIVE_D"] = "/no/such/drive";
  const testing::RunResult result = Run({"FOUND"}, DosBoard());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err,
            "connbar: cannot place D:\\BBS\\CONNBAR.ASC: CONNBAR_DRIVE_D=/no/such/drive is no directory\n"
            "connbar: cannot place D:\\BBS\\CONNBAR.ANS: CONNBAR_DRIVE_D=/no/such/drive is no directory\n");
}

// A board set up for the host names the host's own folder.
TEST_F(ConnbarRun, ARootedHostChartDirIsTheHostsOwnPath) {
  const std::string chart_dir = (board / "charts").string() + "/";
  // The temporary folder's own path counts towards this length; a longer one ends the test here,
  // before the run, rather than in a confusing mismatch later.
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
  WriteDosBoard(ConfigRecord("\\PB\\TXTFILES\\"));
  // The unmapped round must come first, since extra_env keeps the variable once it is set. Both
  // rounds must reach the same folder, by inference and then by mapping.
  for (const bool mapped : {false, true}) {
    if (mapped) extra_env["CONNBAR_DRIVE_C"] = (board / "dos").string();
    // Clears the first round's chart, so that the check below speaks for this round's run; in the
    // first round there is nothing to remove, which is no error.
    std::filesystem::remove(board / "dos/pb/txtfiles/CONNBAR.ASC");
    const testing::RunResult result = Run({"FOUND"}, DosBoard());
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(std::filesystem::exists(board / "dos/pb/txtfiles/CONNBAR.ASC")) << mapped;
  }
}

}  // namespace
}  // namespace connbar
