#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/host_file_system.h"
#include "platform/interruption.h"
#include "platform/temporary_charts.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

class HostFileSystemTest : public ::testing::Test {
 protected:
  std::unique_ptr<FileSystem> files = MakeHostFileSystem({.map_logs = true});
  testing::TempDir root;
};

TEST_F(HostFileSystemTest, FindsEachNameIgnoringCaseExactFirst) {
  std::filesystem::create_directories(root / "dos/pb/txtfiles");
  testing::WriteFile(root / "dos/pb/BINLOG.PB", "");
  testing::WriteFile(root / "dos/pb/binlog.pb", "");
  testing::WriteFile(root / "dos/pb/Binlog.Pb", "");
  const std::filesystem::path pb = root / "dos/pb";
  EXPECT_EQ(files->FindEntry(pb, "binlog.pb"), pb / "binlog.pb");
  EXPECT_EQ(files->FindEntry(pb, "BINLOG.pb"), pb / "BINLOG.PB");  // the first in name order
  EXPECT_EQ(files->FindEntry(pb, "TXTFILES"), pb / "txtfiles");
  EXPECT_EQ(files->FindEntry(pb, ".."), pb / "..");
  EXPECT_FALSE(files->FindEntry(pb, "CONNBAR.ASC"));
  EXPECT_FALSE(files->FindEntry(root / "none", "x"));
}

TEST_F(HostFileSystemTest, ABoardFileIsReadAsItStoodWhenOpened) {
  testing::WriteFile(root / "BINLOG.PB", std::string(400, 'x'));
  Opened<BoardFile> log = files->OpenBoardFile(root / "BINLOG.PB");
  ASSERT_TRUE(log.file);
  testing::WriteFile(root / "BINLOG.PB", std::string(600, 'x'));
  EXPECT_EQ(log.file->Size(), 400u);
  EXPECT_TRUE(log.file->Close());
  ASSERT_EQ(::mkfifo((root / "PIPE").c_str(), 0644), 0);
  EXPECT_EQ(files->OpenBoardFile(root / "PIPE").why_not, "not a regular file");
  EXPECT_EQ(files->OpenBoardFile(root / "none").why_not, "No such file or directory");
}

TEST_F(HostFileSystemTest, AChartReplacesTheBulletinWholeKeepingItsPermissions) {
  const std::filesystem::path bulletin = root / "CONNBAR.ASC";
  testing::WriteFile(bulletin, "old");
  ::chmod(bulletin.c_str(), 0640);
  {
    Opened<ChartFile> chart = files->CreateChart(bulletin);
    ASSERT_TRUE(chart.file) << chart.why_not;
    ASSERT_TRUE(chart.file->Write("new chart"));
    EXPECT_EQ(testing::ReadFile(bulletin), "old");  // nothing shows until the commit
    EXPECT_EQ(testing::FileNames(root.path()).size(), 2u);
    ASSERT_TRUE(chart.file->Commit());
  }
  EXPECT_EQ(testing::ReadFile(bulletin), "new chart");
  struct stat status {};
  ASSERT_EQ(::stat(bulletin.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(testing::FileNames(root.path()), std::set<std::string>{"CONNBAR.ASC"});
}

TEST_F(HostFileSystemTest, AsRootTheBulletinKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to the board's own user";
  const std::filesystem::path bulletin = root / "CONNBAR.ANS";
  testing::WriteFile(bulletin, "old");
  ASSERT_EQ(::chown(bulletin.c_str(), 1234, 5678), 0);
  {
    Opened<ChartFile> chart = files->CreateChart(bulletin);
    ASSERT_TRUE(chart.file && chart.file->Write("new") && chart.file->Commit());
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
    Opened<ChartFile> chart = files->CreateChart(bulletin);
    ASSERT_TRUE(chart.file);
    chart.file->Write("half a chart");
  }
  EXPECT_EQ(testing::ReadFile(bulletin), "old");
  EXPECT_EQ(testing::FileNames(root.path()), std::set<std::string>{"CONNBAR.ANS"});
}

TEST_F(HostFileSystemTest, WhatIsNoRegularFileIsNeverWrittenIntoOrThrough) {
  testing::WriteFile(root / "target", "root's own");
  std::filesystem::create_symlink(root / "target", root / "CONNBAR.ASC");
  std::filesystem::create_directory(root / "CONNBAR.ANS");
  ASSERT_EQ(::mkfifo((root / "CONNBAR.PIP").c_str(), 0644), 0);
  EXPECT_EQ(files->CreateChart(root / "CONNBAR.ASC").why_not, "a symbolic link");
  EXPECT_EQ(files->CreateChart(root / "CONNBAR.ANS").why_not, "not a regular file");
  EXPECT_EQ(files->CreateChart(root / "CONNBAR.PIP").why_not, "not a regular file");
  EXPECT_EQ(files->CreateChart(root / "none/CONNBAR.ASC").why_not, "No such file or directory");
  EXPECT_EQ(testing::ReadFile(root / "target"), "root's own");
}

// A temporary is stale a day after it was last written, by the clock of the
// folder's own file system; only names of ours are ever removed.
TEST_F(HostFileSystemTest, OnlyStaleTemporaryChartsAreRemoved) {
  const auto written = [&](const std::string& name, std::chrono::hours age) {
    testing::WriteFile(root / name, "");
    std::filesystem::last_write_time(root / name, std::filesystem::file_time_type::clock::now() - age);
  };
  written(".connbar-1-killed.tmp", std::chrono::hours(25));
  written(".connbar-1-othernode.tmp", std::chrono::hours(2));
  written("keep.tmp", std::chrono::hours(48));
  written(".connbar-notes.txt", std::chrono::hours(48));
  written(".connbar-9-fresh.tmp", std::chrono::hours(0));
  RemoveStaleTemporaryCharts(root.path(), root / ".connbar-9-fresh.tmp");
  EXPECT_EQ(testing::FileNames(root.path()),
            (std::set<std::string>{".connbar-1-othernode.tmp", "keep.tmp", ".connbar-notes.txt",
                                   ".connbar-9-fresh.tmp"}));
}

TEST(TemporaryChartNameTest, ProcessIdAndARandomPart) {
  const std::string name = TemporaryChartName();
  EXPECT_TRUE(name.starts_with(".connbar-" + std::to_string(::getpid()) + "-")) << name;
  EXPECT_EQ(name.size(), (".connbar-" + std::to_string(::getpid()) + "-").size() + 16 + 4) << name;
  EXPECT_TRUE(IsTemporaryChartName(name));
  EXPECT_NE(name, TemporaryChartName());
}

// A name another node holds is passed over, and the registration of a name
// whose file was never made is given up.
TEST(CreateTemporaryChartTest, ATakenNameIsPassedOver) {
  testing::TempDir root;
  int calls = 0;
  const std::optional<TemporaryChart> made =
      CreateTemporaryChart(root.path(), [&](const std::filesystem::path& path) {
        if (++calls < 3) return TemporaryCreation::kNameTaken;
        testing::WriteFile(path, "");
        return TemporaryCreation::kCreated;
      });
  ASSERT_TRUE(made);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(std::filesystem::exists(made->path));
  ForgetTemporaryChart(made->slot);
  EXPECT_FALSE(CreateTemporaryChart(root.path(), [](auto&) { return TemporaryCreation::kFailed; }));
}

// A log truncated while mapped: the load from a page it no longer holds is
// caught and told, at the first window and at a later one.
TEST(HostFileOptionsTest, LogsAreReadUnlessMappingIsAskedFor) {
  testing::TempDir root;
  testing::WriteFile(root / "BINLOG.PB", std::string(200, 'x'));
  EXPECT_EQ(MakeHostFileSystem()->OpenBoardFile(root / "BINLOG.PB").file->MapAlignment(), 0u);
  EXPECT_GT(MakeHostFileSystem({.map_logs = true})->OpenBoardFile(root / "BINLOG.PB").file->MapAlignment(),
            0u);
}

TEST_F(HostFileSystemTest, ALoadFromALogCutShortUnderItsMapIsCaught) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  testing::WriteFile(root / "BINLOG.PB", std::string(4 * page, 'x'));
  Opened<BoardFile> log = files->OpenBoardFile(root / "BINLOG.PB");
  ASSERT_TRUE(log.file);
  ASSERT_EQ(log.file->MapAlignment(), page);
  std::size_t sum = 0;
  const RecordCounter add = [](void* context, const unsigned char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) *static_cast<std::size_t*>(context) += bytes[i];
  };
  const auto first = log.file->Map(0, 2 * page);
  ASSERT_TRUE(first);
  EXPECT_TRUE(log.file->CountMapped(add, &sum, first->data(), 2 * page));
  EXPECT_EQ(sum, 2 * page * 'x');
  ASSERT_EQ(::truncate((root / "BINLOG.PB").c_str(), static_cast<off_t>(page)), 0);
  const auto second = log.file->Map(2 * page, 2 * page);
  ASSERT_TRUE(second);
  EXPECT_FALSE(log.file->CountMapped(add, &sum, second->data(), 2 * page));
  // The first window, now half past the end, faults at its second page.
  sum = 0;
  EXPECT_FALSE(log.file->CountMapped(add, &sum, first->data(), 2 * page));
  EXPECT_EQ(sum, page * 'x');
  EXPECT_EQ(log.file->SizeNow(), page);
}

}  // namespace
}  // namespace connbar
