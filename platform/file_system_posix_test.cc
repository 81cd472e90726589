/*
 * Runs the host file system, and the chart making built on it, against a real temporary folder.
 * The fixture joins a FileSystem, the interruption table and the process identity into the
 * ChartDisk that charts are made with. Chart tests write a bulletin, make a chart for it and then
 * look at the folder itself: its contents, its permissions and the names left in it. The remaining
 * tests cover name lookup, opened files, the temporary slots and the plain FileSystem calls.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/chart_file.h"
#include "bbs/find_entry.h"
#include "platform/host_file_system.h"
#include "platform/interruption.h"
#include "platform/process.h"
#include "platform/temporary_slots.h"
#include "testing/chart_made.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

// Members are built in the order declared, so files, interruptions and identity must stand before
// disk, which is made from them.
class HostFileSystemTest : public ::testing::Test {
 protected:
  // A new chart for the bulletin at path, by connbar's rules over this host.
  ChartMade<std::unique_ptr<ChartFile>> CreateChart(const std::filesystem::path& path) {
    // The bulletin's path is split into its folder and its name, the two parts MakeChart takes.
    return MakeChart(disk, {path.parent_path(), path.filename()}, sweep);
  }
  // Gives the full path of the entry found, so that a test sees which spelling on disk was chosen.
  std::optional<std::filesystem::path> Find(const std::filesystem::path& directory, std::string_view name) {
    const std::optional<std::filesystem::path> found = FindEntry(*files, directory, name).value();
    if (!found) return std::nullopt;
    return directory / *found;
  }

  std::unique_ptr<FileSystem> files = MakeHostFileSystem();
  std::unique_ptr<Interruptions> interruptions = MakeHostInterruptions();
  ProcessIdentity identity = ThisProcessIdentity();
  ChartDisk disk{*files, *interruptions, identity};
  StaleTemporarySweep sweep;
  testing::TempDir root;
};

TEST_F(HostFileSystemTest, FindsEachNameIgnoringCaseExactFirst) {
  std::filesystem::create_directories(root / "dos/pb/txtfiles");
  // Three names differing only in case need a file system that tells case apart.
  testing::WriteFile(root / "dos/pb/BINLOG.PB", "");
  testing::WriteFile(root / "dos/pb/binlog.pb", "");
  testing::WriteFile(root / "dos/pb/Binlog.Pb", "");
  const std::filesystem::path pb = root / "dos/pb";
  EXPECT_EQ(Find(pb, "binlog.pb"), pb / "binlog.pb");
  // No name matches exactly, so all three spellings compete. Capitals sort before small letters in
  // ASCII: BINLOG.PB, then Binlog.Pb, then binlog.pb.
  EXPECT_EQ(Find(pb, "BINLOG.pb"), pb / "BINLOG.PB");  // the first in name order
  EXPECT_EQ(Find(pb, "TXTFILES"), pb / "txtfiles");
  // ListDirectory leaves out "..", yet the lookup must still find it.
  EXPECT_EQ(Find(pb, ".."), pb / "..");
  EXPECT_FALSE(Find(pb, "CONNBAR.ASC"));
  EXPECT_FALSE(Find(root / "none", "x"));
}

TEST_F(HostFileSystemTest, ABoardFileIsReadAsItStoodWhenOpened) {
  testing::WriteFile(root / "BINLOG.PB", std::string(400, 'x'));
  Result<std::unique_ptr<InputFile>> log = files->OpenInputFile(root / "BINLOG.PB");
  ASSERT_TRUE(log.ok());
  // The file grows from 400 to 600 bytes while open: Size must keep 400 and SizeNow must tell 600.
  testing::WriteFile(root / "BINLOG.PB", std::string(600, 'x'));
  EXPECT_EQ((*log)->Size(), 400u);
  EXPECT_EQ((*log)->SizeNow().value(), 600u);
  EXPECT_TRUE((*log)->Close().ok());
  // The pipe has no writer, so a blocking open would hang the test here instead of failing it.
  ASSERT_EQ(::mkfifo((root / "PIPE").c_str(), 0644), 0);
  EXPECT_EQ(files->OpenInputFile(root / "PIPE").status().kind(), StatusKind::kNotRegular);
  EXPECT_EQ(files->OpenInputFile(root / "none").reason(), "No such file or directory");
}

TEST_F(HostFileSystemTest, AChartReplacesTheBulletinWholeKeepingItsPermissions) {
  const std::filesystem::path bulletin = root / "CONNBAR.ASC";
  testing::WriteFile(bulletin, "old");
  ::chmod(bulletin.c_str(), 0640);
  {
    ChartMade<std::unique_ptr<ChartFile>> made = CreateChart(bulletin);
    ASSERT_EQ(testing::WhyNotMade(made), "made");
    ChartFile& chart = *std::get<std::unique_ptr<ChartFile>>(made);
    ASSERT_TRUE(chart.Write("new chart").ok());
    EXPECT_EQ(testing::ReadFile(bulletin), "old");  // nothing shows until the commit
    // The bulletin and the temporary that holds the new text.
    EXPECT_EQ(testing::FileNames(root.path()).size(), 2u);
    ASSERT_EQ(chart.Commit().outcome, Committed::Outcome::kReplaced);
  }
  EXPECT_EQ(testing::ReadFile(bulletin), "new chart");
  struct stat status {};
  ASSERT_EQ(::stat(bulletin.c_str(), &status), 0);
  // The mask drops the file type bits of st_mode. A new file starts as 0600, so 0640 shows that
  // the bulletin's own mode was carried over.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(testing::FileNames(root.path()), std::set<std::string>{"CONNBAR.ASC"});
}

TEST_F(HostFileSystemTest, AsRootTheBulletinKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to the board's own user";
  const std::filesystem::path bulletin = root / "CONNBAR.ANS";
  testing::WriteFile(bulletin, "old");
  // Numbers other than root's 0, so that a replacement left with root's ownership would fail the
  // checks below.
  ASSERT_EQ(::chown(bulletin.c_str(), 1234, 5678), 0);
  {
    ChartMade<std::unique_ptr<ChartFile>> made = CreateChart(bulletin);
    ASSERT_EQ(testing::WhyNotMade(made), "made");
    ChartFile& chart = *std::get<std::unique_ptr<ChartFile>>(made);
    ASSERT_TRUE(chart.Write("new").ok() && chart.Commit().outcome == Committed::Outcome::kReplaced);
  }
  struct stat status {};
  ASSERT_EQ(::stat(bulletin.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 1234u);
  EXPECT_EQ(status.st_gid, 5678u);
}

TEST_F(HostFileSystemTest, AChartNeverCommittedLeavesNoTrace) {
  const std::filesystem::path bulletin = root / "CONNBAR.ANS";
  testing::WriteFile(bulletin, "old");
  {
    ChartMade<std::unique_ptr<ChartFile>> made = CreateChart(bulletin);
    ASSERT_EQ(testing::WhyNotMade(made), "made");
    // Written but not committed: leaving the block destroys the chart, which must take its
    // temporary with it.
    ASSERT_TRUE(std::get<std::unique_ptr<ChartFile>>(made)->Write("half a chart").ok());
  }
  EXPECT_EQ(testing::ReadFile(bulletin), "old");
  EXPECT_EQ(testing::FileNames(root.path()), std::set<std::string>{"CONNBAR.ANS"});
}

// The link's target is read back at the end to show that nothing was written through the link. The
// last refusal is for a missing folder and carries the system's own words.
TEST_F(HostFileSystemTest, WhatIsNoRegularFileIsNeverWrittenIntoOrThrough) {
  testing::WriteFile(root / "target", "root's own");
  std::filesystem::create_symlink(root / "target", root / "CONNBAR.ASC");
  std::filesystem::create_directory(root / "CONNBAR.ANS");
  ASSERT_EQ(::mkfifo((root / "CONNBAR.PIP").c_str(), 0644), 0);
  EXPECT_EQ(testing::WhyNotMade(CreateChart(root / "CONNBAR.ASC")), "a symbolic link");
  EXPECT_EQ(testing::WhyNotMade(CreateChart(root / "CONNBAR.ANS")), "not a regular file");
  EXPECT_EQ(testing::WhyNotMade(CreateChart(root / "CONNBAR.PIP")), "not a regular file");
  EXPECT_EQ(testing::WhyNotMade(CreateChart(root / "none/CONNBAR.ASC")), "No such file or directory");
  EXPECT_EQ(testing::ReadFile(root / "target"), "root's own");
}

// The suite runs as root in CI, whom access() lets write anything: the
// permission bits themselves decide.
TEST_F(HostFileSystemTest, ABulletinWithNoWritePermissionIsLeftAsItIs) {
  const std::filesystem::path bulletin = root / "CONNBAR.ASC";
  testing::WriteFile(bulletin, "kept");
  ASSERT_EQ(::chmod(bulletin.c_str(), 0444), 0);
  EXPECT_EQ(testing::WhyNotMade(CreateChart(bulletin)), "read-only (no write permission)");
  EXPECT_EQ(testing::ReadFile(bulletin), "kept");
  // The refusal must leave no temporary beside the bulletin.
  EXPECT_EQ(testing::FileNames(root.path()), std::set<std::string>{"CONNBAR.ASC"});
}

// Read-only means no write bit at all: a bulletin its group may write
// (0464) is no protection of the sysop's, and root's run replaces it.
TEST_F(HostFileSystemTest, ABulletinItsGroupMayWriteIsReplacedByRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root may write a file whose owner may not";
  const std::filesystem::path bulletin = root / "CONNBAR.ASC";
  testing::WriteFile(bulletin, "old");
  // The write bits are 0222: 0464 keeps 0020 of them, the group's, where the 0444 of the test
  // above keeps none.
  ASSERT_EQ(::chmod(bulletin.c_str(), 0464), 0);
  EXPECT_EQ(testing::WhyNotMade(CreateChart(bulletin)), "made");
}

// A temporary is stale a day after it was last written, by the clock of the
// folder's own file system; only names of ours are ever removed.
TEST_F(HostFileSystemTest, OnlyStaleTemporaryChartsAreRemoved) {
  // Makes an empty file and sets its last write back by age.
  const auto written = [&](const std::string& name, std::chrono::hours age) {
    testing::WriteFile(root / name, "");
    std::filesystem::last_write_time(root / name, std::filesystem::file_time_type::clock::now() - age);
  };
  // At 25 hours this one is past the day and goes; the next, at 2 hours, stays. The two files of
  // 48 hours are old enough, but each has only half of the name pattern: one lacks the .connbar-
  // prefix, the other the .tmp ending. The fresh file is the one passed to the sweep and stays
  // too.
  written(".connbar-1-killed.tmp", std::chrono::hours(25));
  written(".connbar-1-othernode.tmp", std::chrono::hours(2));
  written("keep.tmp", std::chrono::hours(48));
  written(".connbar-notes.txt", std::chrono::hours(48));
  written(".connbar-9-fresh.tmp", std::chrono::hours(0));
  RemoveStaleTemporaryCharts(*files, root.path(), root / ".connbar-9-fresh.tmp");
  EXPECT_EQ(testing::FileNames(root.path()),
            (std::set<std::string>{".connbar-1-othernode.tmp", "keep.tmp", ".connbar-notes.txt",
                                   ".connbar-9-fresh.tmp"}));
}

// A note names a bulletin's owner as the user database does.
TEST(UserNameTest, RootByName) {
  EXPECT_EQ(UserName(0), "root");
  // A number that fits 32 bits but that the user database is expected not to know; an unknown user
  // gives an empty name, not an error.
  EXPECT_EQ(UserName(4'000'000'000u), "");
}

// The unique bits of a temporary's name differ from call to call, drawn
// from a source that costs one call.
TEST(UniqueBitsTest, DifferFromCallToCall) {
  std::set<std::uint64_t> drawn;
  // A set drops duplicates, so a size of 100 after 100 draws means that no two were equal.
  for (int i = 0; i < 100; ++i) drawn.insert(UniqueBits());
  EXPECT_EQ(drawn.size(), 100u);
}

// With every slot taken, or a path too long to hold, no temporary is made
// and the chart fails with why.
TEST_F(HostFileSystemTest, AFullTableOfTemporariesMakesNoTemporary) {
  // Keeps the slot numbers so that they can be given back below.
  std::vector<int> held;
  for (int slot = 0; slot < kSlots; ++slot) {
    const Result<int> remembered = interruptions->RegisterTemporary(root / ("held" + std::to_string(slot)));
    ASSERT_TRUE(remembered.ok()) << "slot " << slot << " was never given back";
    held.push_back(*remembered);
  }
  EXPECT_EQ(testing::WhyNotMade(CreateTemporaryChart(disk, root.path())),
            "too many temporary charts at once");
  // With the slots free again, the next refusal can come from the length of the path alone.
  for (const int slot : held) interruptions->ReleaseTemporary(slot);
  EXPECT_EQ(testing::WhyNotMade(CreateTemporaryChart(disk, root / std::string(5000, 'x'))),
            "a path too long for a temporary chart");
  EXPECT_TRUE(testing::FileNames(root.path()).empty());
}

TEST_F(HostFileSystemTest, PrimitivesAsTheSystemAnswers) {
  testing::WriteFile(root / "file", "abc");
  ::chmod((root / "file").c_str(), 0640);
  std::filesystem::create_symlink(root / "file", root / "link");
  std::filesystem::create_directory(root / "dir");
  const Result<EntryInfo> file = files->Inspect(root / "file");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file->kind, EntryInfo::Kind::kFile);
  // Exactly 0640: the mode is told without the file type bits.
  EXPECT_EQ(file->mode, 0640u);
  EXPECT_EQ(file->owner, ::geteuid());
  EXPECT_FALSE(file->read_only);
  // The link itself is told, not the file it leads to.
  EXPECT_EQ(files->Inspect(root / "link")->kind, EntryInfo::Kind::kLink);
  EXPECT_EQ(files->Inspect(root / "dir")->kind, EntryInfo::Kind::kDirectory);
  EXPECT_EQ(files->Inspect(root / "none").status().kind(), StatusKind::kNotFound);
  Result<std::vector<std::string>> names = files->ListDirectory(root.path());
  ASSERT_TRUE(names.ok());
  // ListDirectory promises no order, so the names are sorted before comparing.
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::string>{"dir", "file", "link"}));
  EXPECT_EQ(files->CreateExclusive(root / "file").status().kind(), StatusKind::kExists);
  // A link counts as a name taken, so nothing is created through it.
  EXPECT_EQ(files->CreateExclusive(root / "link").status().kind(), StatusKind::kExists);
  EXPECT_EQ(files->ListDirectory(root / "none").status().kind(), StatusKind::kNotFound);
}

}  // namespace
}  // namespace connbar
