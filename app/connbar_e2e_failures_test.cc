// End-to-end runs on POSIX where writing fails: a full disk, a console that
// fails or goes away, a chart that cannot be created; each bulletin is the
// old one or the whole new one.

#include <sys/stat.h>

#include <cstdlib>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/inspect.h"
#include "testing/e2e_fixture.h"
#include "testing/run_binary_posix.h"

namespace connbar {
namespace {

using namespace connbar::testing;

// A disk that fills up while a chart is written: the process may not write
// a file beyond 1000 bytes.
TEST_F(ConnbarRun, AFullDiskLeavesTheOldChartWholeWithError101) {
  WriteBoard(LogRecords(kSixCalls));
  const std::string old_chart(5000, 'o');
  WriteFile(board / "charts/CONNBAR.ASC", old_chart);
  testing::RunOptions full;
  full.file_size_limit = 1000;
  const testing::RunResult result = Run({"ALL"}, std::nullopt, full);
  EXPECT_EQ(result.exit_code, 101);
  EXPECT_EQ(result.out,
            kBanner + Reading() + Analysing("    6") + "Writing ASCII - File : charts\\CONNBAR.ASC\n");
  EXPECT_EQ(result.err,
            "Runtime error 101 at WriteAsciiChart charts\\CONNBAR.ASC.\n"
            "connbar: charts/CONNBAR.ASC: File too large; the old bulletin is kept\n");
  EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ASC"), old_chart);
  EXPECT_EQ(FileNames(board / "charts"), std::set<std::string>{"CONNBAR.ASC"});
}

// A chart folder on a disk of its own, a tmpfs of 64 KiB mounted in a mount
// namespace of the run, holding the old bulletins: filled up (blocks), or
// with no inode left. What the run leaves there is copied out for the test.
class FullDiskRun : public ConnbarRun {
 protected:
  void SetUp() override {
    ConnbarRun::SetUp();
    if (std::system("unshare -m true >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << (::geteuid() == 0
                           ? "unshare -m cannot make a mount namespace here (a chroot or a container "
                             "without it): this test mounts a small disk"
                           : "unshare -m needs root: this test mounts a small disk");
    }
    WriteBoard(LogRecords(kSixCalls));
  }

  testing::RunResult RunOnAFullDisk(const std::string& mount_options, bool fill) {
    testing::RunOptions options;
    const std::string script =
        "/bin/mount -t tmpfs -o size=64k," + mount_options +
        " tmpfs charts || exit 125\n"
        "printf 'old ascii' > charts/CONNBAR.ASC; printf 'old ansi' > charts/CONNBAR.ANS\n" +
        std::string(fill ? "/bin/dd if=/dev/zero of=charts/filler bs=1k count=64 2>/dev/null\n" : "") +
        "\"$@\"; status=$?\n"
        "/bin/cat charts/CONNBAR.ASC > asc.after; /bin/cat charts/CONNBAR.ANS > ans.after\n"
        "/bin/ls -A charts > names.after\n"
        "exit $status\n";
    options.wrapper = {"/usr/bin/unshare", "-m", "/bin/sh", "-c", script, "sh"};
    return Run({"ALL"}, std::nullopt, options);
  }
};

TEST_F(FullDiskRun, AFullDiskNamesItsReasonAndKeepsTheOldBulletin) {
  const testing::RunResult result = RunOnAFullDisk("nr_inodes=64", /*fill=*/true);
  EXPECT_EQ(result.exit_code, 101) << result.err;
  EXPECT_EQ(result.err,
            "Runtime error 101 at WriteAsciiChart charts\\CONNBAR.ASC.\n"
            "connbar: charts/CONNBAR.ASC: No space left on device; the old bulletin is kept\n");
  EXPECT_EQ(ReadFile(board / "asc.after"), "old ascii");
  EXPECT_EQ(ReadFile(board / "ans.after"), "old ansi");
  EXPECT_EQ(ReadFile(board / "names.after"), "CONNBAR.ANS\nCONNBAR.ASC\nfiller\n");
}

// No inode left: no temporary can be made, so each chart is skipped as one
// that cannot be created, and the run says so and exits 1.
TEST_F(FullDiskRun, NoFreeInodeSkipsEachChartWithItsReason) {
  const testing::RunResult result = RunOnAFullDisk("nr_inodes=3", /*fill=*/false);
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_EQ(result.err,
            "connbar: cannot write charts/CONNBAR.ASC: No space left on device\n"
            "connbar: cannot write charts/CONNBAR.ANS: No space left on device\n");
  EXPECT_EQ(ReadFile(board / "asc.after"), "old ascii");
  EXPECT_EQ(ReadFile(board / "ans.after"), "old ansi");
}

TEST_F(ConnbarRun, AConsoleOnAFullDiskIsError160) {
  WriteBoard(LogRecords(kSixCalls));
  testing::RunOptions full;
  full.stdout_path = "/dev/full";
  const testing::RunResult result = Run({"ALL"}, std::nullopt, full);
  EXPECT_EQ(result.exit_code, 160);
  EXPECT_EQ(result.err,
            "Runtime error 160 at console output.\nconnbar: standard output: No space left on device\n");
}

TEST_F(ConnbarRun, AChartThatCannotBeCreatedIsSkippedAndLeftAlone) {
  WriteBoard(LogRecords(kSixCalls));
  std::filesystem::create_directory(board / "charts/CONNBAR.ASC");  // a directory of that name
  WriteFile(board / "charts/CONNBAR.ANS", "earlier chart");
  ::chmod((board / "charts/CONNBAR.ANS").c_str(), 0444);
  const testing::RunResult result = Run({"ALL"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(std::filesystem::is_directory(board / "charts/CONNBAR.ASC"));
  EXPECT_NE(result.err.find("connbar: cannot write charts/CONNBAR.ASC: not a regular file\n"),
            std::string::npos);
  // Kept for root too, whom the system would let write it.
  EXPECT_NE(result.err.find("connbar: cannot write charts/CONNBAR.ANS: "
                            "read-only (no write permission)\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.out.find(Analysing("    6") + "   done\n   done\n"), std::string::npos) << result.out;
  EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ANS"), "earlier chart");
}

// Where both streams meet (cron's mail, a journal), every failure and every
// note begins a line of its own, so that ^Runtime error finds it.
TEST_F(ConnbarRun, InACombinedStreamAFailureBeginsALine) {
  testing::RunOptions combined;
  combined.stderr_with_stdout = true;
  WriteBoard(LogRecords(kSixCalls) + "x");
  const testing::RunResult cut = Run({"ALL", "9600"}, std::nullopt, combined);
  EXPECT_EQ(cut.exit_code, 100);
  EXPECT_TRUE(cut.out.starts_with(kBanner)) << cut.out;
  EXPECT_TRUE(cut.out.ends_with("Analysing " + Dir() +
                                "\\BINLOG.PB    6\n"
                                "connbar: ignored after ALL: 9600\n"
                                "Runtime error 100 at ScanConnectLog " +
                                Dir() +
                                "\\BINLOG.PB.\n"
                                "connbar: " +
                                Dir() +
                                "/BINLOG.PB is 1201 bytes: its last record is cut short, "
                                "1 byte of 200\n"))
      << cut.out;

  WriteBoard(LogRecords(kSixCalls));
  combined.file_size_limit = 1000;
  const testing::RunResult full = Run({"ALL"}, std::nullopt, combined);
  EXPECT_EQ(full.exit_code, 101);
  EXPECT_TRUE(
      full.out.ends_with("Writing ASCII - File : charts\\CONNBAR.ASC\n"
                         "Runtime error 101 at WriteAsciiChart charts\\CONNBAR.ASC.\n"
                         "connbar: charts/CONNBAR.ASC: File too large; the old bulletin is kept\n"))
      << full.out;
}

// A unit's journal knows a failed night by its priority; elsewhere no
// line carries one.
TEST_F(ConnbarRun, LinesToTheJournalCarryTheirPriority) {
  testing::RunOptions journal;
  journal.stderr_is_journal = true;
  WriteBoard(LogRecords(kSixCalls) + "x");
  EXPECT_EQ(Run({"ALL", "9600"}, std::nullopt, journal).err,
            "<5>connbar: ignored after ALL: 9600\n"
            "<3>Runtime error 100 at ScanConnectLog " +
                Dir() +
                "\\BINLOG.PB.\n"
                "<3>connbar: " +
                Dir() + "/BINLOG.PB is 1201 bytes: its last record is cut short, 1 byte of 200\n");
  WriteBoard(LogRecords(kSixCalls), "D:\\TXT\\");
  EXPECT_EQ(Run({"FOUND"}, std::nullopt, journal).err.substr(0, 12), "<4>connbar: ");
  EXPECT_EQ(Run({"-x"}, std::nullopt, journal).err,
            "<3>connbar: -x is no option of connbar; see connbar --help\n");
  EXPECT_EQ(Run({"-x"}).err, "connbar: -x is no option of connbar; see connbar --help\n");
}

// A bulletin the sysop protected is kept, and the other chart is still
// written: never error 101 for it. Only root can make these protections
// (chattr needs CAP_LINUX_IMMUTABLE; a bulletin of another user in a
// sticky folder needs a second user).
TEST_F(ConnbarRun, AnAppendOnlyBulletinIsKeptAndTheOtherChartWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file append-only (chattr +a)";
#ifdef CONNBAR_LINUX_EXTENSIONS_EXPECTED
  ASSERT_TRUE(InspectSeesAttributes()) << "a Linux build with the extensions on fell back to the portable "
                                          "inspection, which cannot see append-only and immutable";
#else
  if (!InspectSeesAttributes()) {
    GTEST_SKIP() << "this build cannot see the append-only attribute: statx, a Linux extension, is off";
  }
#endif
  WriteBoard(LogRecords(kSixCalls));
  WriteFile(board / "charts/CONNBAR.ASC", "kept");
  if (std::system(("chattr +a " + (board / "charts/CONNBAR.ASC").string() + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "the file system of " << Dir() << " has no append-only attribute";
  }
  const testing::RunResult result = Run({"ALL"});
  [[maybe_unused]] const int cleared =
      std::system(("chattr -a " + (board / "charts/CONNBAR.ASC").string()).c_str());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "connbar: cannot write charts/CONNBAR.ASC: append-only\n");
  EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ASC"), "kept");
  EXPECT_TRUE(ReadFile(board / "charts/CONNBAR.ANS").starts_with("\x1B[40m"));
}

// A board's first bulletins get what the umask leaves, as any new file.
TEST_F(ConnbarRun, TheFirstBulletinsTakeTheUmask) {
  WriteBoard(LogRecords(kSixCalls));
  const mode_t before = ::umask(027);
  const testing::RunResult result = Run({"ALL"});
  ::umask(before);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  for (const char* chart : {"charts/CONNBAR.ASC", "charts/CONNBAR.ANS"}) {
    struct stat status {};
    ASSERT_EQ(::stat((board / chart).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u) << chart;
  }
}

// The shipped unit runs as root; the sysop's own runs, as the board's
// user, must still replace the bulletins root made first.
TEST_F(ConnbarRun, BulletinsRootMadeFirstAreReplacedByTheBoardsUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a bulletin for another user to replace";
  WriteBoard(LogRecords(kSixCalls));
  ASSERT_EQ(::chmod(board.path().c_str(), 0755), 0);
  ASSERT_EQ(::chown((board / "charts").c_str(), 65534, 65534), 0);
  const testing::RunResult as_root = Run({"ALL"});
  ASSERT_EQ(as_root.exit_code, 0) << as_root.err;
  for (const char* chart : {"charts/CONNBAR.ASC", "charts/CONNBAR.ANS"}) {
    struct stat status {};
    ASSERT_EQ(::stat((board / chart).c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u) << chart;
    EXPECT_EQ(status.st_gid, 65534u) << chart;
  }
  const std::string roots_ascii = ReadFile(board / "charts/CONNBAR.ASC");
  testing::RunOptions board_user;
  board_user.wrapper = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  const testing::RunResult as_user = Run({"FOUND"}, std::nullopt, board_user);
  EXPECT_EQ(as_user.exit_code, 0) << as_user.err;
  EXPECT_EQ(as_user.err, "");
  EXPECT_NE(ReadFile(board / "charts/CONNBAR.ASC"), roots_ascii) << "the FOUND chart replaced the ALL one";
}

// The board's user owns the board folder and makes its chart folder a link
// to a folder only root may write: root's first bulletins there belong to
// root, the owner of the folder they are made in, never to the link's
// owner, who could otherwise rewrite them.
TEST_F(ConnbarRun, RootsFirstBulletinsThroughAUsersLinkAreNotTheUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as root beside another user's link";
  WriteBoard(LogRecords(kSixCalls));
  std::filesystem::remove(board / "charts");
  ASSERT_EQ(::chmod(board.path().c_str(), 0755), 0);
  std::filesystem::create_directory(board / "root-only");
  ASSERT_EQ(::chmod((board / "root-only").c_str(), 0700), 0);
  ASSERT_EQ(::chown(board.path().c_str(), 65534, 65534), 0);
  const std::string link = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ln -s " +
                           (board / "root-only").string() + " " + (board / "charts").string();
  ASSERT_EQ(std::system(link.c_str()), 0);
  struct stat made {};
  ASSERT_EQ(::lstat((board / "charts").c_str(), &made), 0);
  ASSERT_EQ(made.st_uid, 65534u) << "the link is the board user's";
  const testing::RunResult result = Run({"ALL"});
  ASSERT_EQ(::chown(board.path().c_str(), 0, 0), 0);  // for the test's own clean-up
  EXPECT_EQ(result.exit_code, 0) << result.err;
  for (const char* chart : {"root-only/CONNBAR.ASC", "root-only/CONNBAR.ANS"}) {
    struct stat status {};
    ASSERT_EQ(::stat((board / chart).c_str(), &status), 0) << chart;
    EXPECT_EQ(status.st_uid, 0u) << chart;
    EXPECT_EQ(status.st_gid, 0u) << chart;
  }
}

TEST_F(ConnbarRun, RootsBulletinInAStickyFolderIsKeptForAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run connbar as another user beside root's bulletin";
  WriteBoard(LogRecords(kSixCalls));
  WriteFile(board / "charts/CONNBAR.ASC", "root's");
  ASSERT_EQ(::chmod(board.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((board / "charts").c_str(), 01777), 0);
  ASSERT_EQ(::chmod((board / "charts/CONNBAR.ASC").c_str(), 0666), 0);
  for (const char* file : {"CONFIG.PRO", "BINLOG.PB"}) ASSERT_EQ(::chmod((board / file).c_str(), 0644), 0);
  testing::RunOptions nobody;
  nobody.wrapper = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  const testing::RunResult result = Run({"ALL"}, std::nullopt, nobody);
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_EQ(result.err,
            "connbar: cannot write charts/CONNBAR.ASC: replacing it was refused "
            "(Operation not permitted); the old bulletin is kept\n");
  EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ASC"), "root's");
  EXPECT_TRUE(ReadFile(board / "charts/CONNBAR.ANS").starts_with("\x1B[40m"));
  EXPECT_EQ(FileNames(board / "charts"), (std::set<std::string>{"CONNBAR.ANS", "CONNBAR.ASC"}));
}

// The charts one whole run writes, for comparing what other runs leave.
class ChartVersions : public ConnbarRun {
 protected:
  void SetUp() override {
    ConnbarRun::SetUp();
    if (!HaveFaketime()) GTEST_SKIP() << "faketime is not installed: this test compares whole charts";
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
    EXPECT_TRUE(result.exit_code == 160 || result.exit_code == 0) << result.exit_code;
    const std::string ascii = ReadFile(board / "charts/CONNBAR.ASC");
    const std::string ansi = ReadFile(board / "charts/CONNBAR.ANS");
    EXPECT_TRUE(ascii == "old ascii" || ascii == versions["FOUND"].first) << ascii.size();
    EXPECT_TRUE(ansi == "old ansi" || ansi == versions["FOUND"].second) << ansi.size();
    if (lines == 0) {  // the reader went before the run began
      EXPECT_EQ(result.exit_code, 160);
      EXPECT_EQ(ascii, "old ascii");
      EXPECT_EQ(ansi, "old ansi");
    }
    EXPECT_EQ(FileNames(board / "charts"), (std::set<std::string>{"CONNBAR.ANS", "CONNBAR.ASC"}));
  }
}

}  // namespace
}  // namespace connbar
