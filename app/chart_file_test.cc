#include "app/chart_file.h"

#include <gtest/gtest.h>

#include "base/exit_codes.h"
#include "testing/fake_file_system.h"

namespace connbar {
namespace {

// Connbar's rules for replacing a bulletin, over files held in memory.
class ChartFileTest : public ::testing::Test {
 protected:
  Result<std::unique_ptr<ChartFile>> Create(const std::string& path) {
    return CreateChart(files, path, sweep);
  }
  // A whole chart written to path: Ok, or why not.
  Status Replace(const std::string& path, const std::string& bytes = "new") {
    Result<std::unique_ptr<ChartFile>> chart = Create(path);
    if (!chart.ok()) return chart.status();
    return WriteChartBytes(**chart, bytes, {"WriteAnsiChart TXT\\CONNBAR.ANS", path});
  }
  // No temporary is left, nor registered for removal.
  void ExpectNoTemporary() const {
    for (const auto& [key, entry] : files.entries) EXPECT_EQ(key.find(".connbar-"), std::string::npos) << key;
    EXPECT_TRUE(files.registered.empty());
  }

  testing::FakeFileSystem files;
  StaleTemporarySweep sweep;
};

TEST_F(ChartFileTest, WritesEveryByteAndPutsTheChartInPlace) {
  files.AddFile("/txt/CONNBAR.ASC", "old");
  const std::string chart(10000, '\xDB');
  EXPECT_TRUE(Replace("/txt/CONNBAR.ASC", chart).ok());
  EXPECT_EQ(files.Bytes("/txt/CONNBAR.ASC"), chart);
  EXPECT_EQ(files.writes, 3);  // in blocks of 4096
  ExpectNoTemporary();
}

// The error line names the bulletin as the board does, the note the host
// path and the system's own reason.
TEST_F(ChartFileTest, AFailedWriteSyncCloseOrRenameIsError101AndLeavesTheOldChart) {
  const struct {
    const char* what;
    int fail_write;
    bool sync, close, rename;
  } cases[] = {
      {"the first write", 1, false, false, false}, {"the third write", 3, false, false, false},
      {"the sync", 0, true, false, false},         {"the close", 0, false, true, false},
      {"the rename", 0, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    files = {};
    files.AddFile("/txt/CONNBAR.ANS", "old");
    files.fail_write = c.fail_write;
    files.fail_sync = c.sync;
    files.fail_close = c.close;
    files.fail_rename = c.rename;
    files.failure_reason = "No space left on device";
    const Status written = Replace("/txt/CONNBAR.ANS", std::string(10000, 'x'));
    EXPECT_EQ(written.error_number(), kDiskWriteError);
    EXPECT_EQ(written.where(), "WriteAnsiChart TXT\\CONNBAR.ANS");
    EXPECT_EQ(written.reason(), "/txt/CONNBAR.ANS: No space left on device; the old bulletin is kept");
    EXPECT_EQ(files.Bytes("/txt/CONNBAR.ANS"), "old");
    ExpectNoTemporary();
  }
}

// What the sysop protected is kept, for root too, with the same words on
// every host; the run goes on. A protection the system shows only by
// refusing the rename (a sticky folder) is judged by that refusal.
TEST_F(ChartFileTest, AProtectedBulletinIsKept) {
  const struct {
    const char* what;
    std::function<void(EntryInfo&)> protect;
    const char* reason;
    bool refused_rename = false;
  } cases[] = {
      {"no write bit", [](EntryInfo& info) { info.read_only = true; }, "read-only (no write permission)"},
      {"append-only", [](EntryInfo& info) { info.append_only = true; }, "append-only"},
      {"immutable", [](EntryInfo& info) { info.immutable = true; }, "immutable"},
      {"a sticky folder of another owner", [](EntryInfo&) {},
       "replacing it was refused (Operation not permitted); the old bulletin is kept", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    files = {};
    files.identity.effective_user = 0;
    files.AddFile("/txt/CONNBAR.ASC", "kept");
    c.protect(files.entries["/txt/CONNBAR.ASC"].info);
    files.fail_rename = c.refused_rename;
    files.failure_kind = StatusKind::kNoAccess;
    files.failure_reason = "Operation not permitted";
    const Status written = Replace("/txt/CONNBAR.ASC");
    EXPECT_EQ(written.kind(), StatusKind::kKept);
    EXPECT_FALSE(written.stops_run());
    EXPECT_EQ(written.reason(), c.reason);
    EXPECT_EQ(files.Bytes("/txt/CONNBAR.ASC"), "kept");
    EXPECT_EQ(files.Logged("create "), c.refused_rename) << "a protected bulletin is never written beside";
    ExpectNoTemporary();
  }
}

TEST_F(ChartFileTest, WhatIsNoRegularFileOrMayNotBeWrittenIsLeftAlone) {
  files.Add("/txt/CONNBAR.ASC", testing::FakeFileSystem::Kind::kLink);
  files.Add("/txt/CONNBAR.ANS", testing::FakeFileSystem::Kind::kDirectory);
  files.Add("/txt/CONNBAR.PIP", testing::FakeFileSystem::Kind::kPipe);
  files.AddFile("/txt/OTHERS.ASC", "theirs");
  files.not_writable.insert("/txt/OTHERS.ASC");
  EXPECT_EQ(Create("/txt/CONNBAR.ASC").reason(), "a symbolic link");
  EXPECT_EQ(Create("/txt/CONNBAR.ANS").reason(), "not a regular file");
  EXPECT_EQ(Create("/txt/CONNBAR.PIP").reason(), "not a regular file");
  EXPECT_EQ(Create("/txt/OTHERS.ASC").reason(), "Permission denied");
  EXPECT_EQ(Create("/none/CONNBAR.ASC").reason(), "No such file or directory");
  EXPECT_FALSE(files.Logged("create "));
}

// The board's own user must still read and replace the bulletin: the new
// chart has its mode, and from root its owner and group; a new bulletin
// has the mode the umask gives.
TEST_F(ChartFileTest, TheBulletinKeepsItsModeAndFromRootItsOwner) {
  for (const std::uint32_t user : {1000u, 0u}) {
    SCOPED_TRACE(user);
    files = {};
    files.identity.effective_user = user;
    files.AddFile("/txt/CONNBAR.ASC", "old");
    files.entries["/txt/CONNBAR.ASC"].info.mode = 0640;
    files.entries["/txt/CONNBAR.ASC"].info.owner = 1234;
    files.entries["/txt/CONNBAR.ASC"].info.group = 5678;
    files.AddDirectory("/txt");
    ASSERT_TRUE(Replace("/txt/CONNBAR.ASC").ok());
    EXPECT_EQ(files.entries["/txt/CONNBAR.ASC"].info.mode, 0640u);
    EXPECT_EQ(files.Logged("chown ", " 1234:5678"), user == 0);
    ASSERT_TRUE(Replace("/txt/CONNBAR.ANS").ok());
    EXPECT_EQ(files.entries["/txt/CONNBAR.ANS"].info.mode, 0644u);
  }
}

// A name another node holds is passed over; after a failed create the
// registration is given back.
TEST_F(ChartFileTest, ATakenTemporaryNameIsPassedOver) {
  files.AddDirectory("/txt");
  files.taken_names = 3;
  EXPECT_TRUE(Replace("/txt/CONNBAR.ASC").ok());
  EXPECT_TRUE(files.registered.empty());
  files.taken_names = 100;
  EXPECT_EQ(Replace("/txt/CONNBAR.ANS").reason(), "File exists");
  ExpectNoTemporary();
}

// A temporary is stale a day after it was last written, by the clock of the
// folder's own file system; only names of ours are ever removed, each
// folder once a run.
TEST_F(ChartFileTest, OnlyStaleTemporaryChartsAreRemoved) {
  const auto written = [&](const std::string& name, std::int64_t hours_old) {
    files.AddFile("/txt/" + name, "");
    files.entries["/txt/" + name].info.modified_seconds = -hours_old * 3600;
  };
  written(".connbar-1-killed.tmp", 25);
  written(".connbar-1-othernode.tmp", 2);
  written("keep.tmp", 48);
  written(".connbar-notes.txt", 48);
  ASSERT_TRUE(Replace("/txt/CONNBAR.ASC").ok());
  EXPECT_FALSE(files.entries.contains("/txt/.connbar-1-killed.tmp"));
  EXPECT_TRUE(files.entries.contains("/txt/.connbar-1-othernode.tmp"));
  EXPECT_TRUE(files.entries.contains("/txt/keep.tmp"));
  EXPECT_TRUE(files.entries.contains("/txt/.connbar-notes.txt"));
  written(".connbar-2-killed.tmp", 25);
  ASSERT_TRUE(Replace("/txt/CONNBAR.ANS").ok());
  EXPECT_TRUE(files.entries.contains("/txt/.connbar-2-killed.tmp")) << "the folder was swept again";
}

}  // namespace
}  // namespace connbar
