#include "app/chart_file.h"

#include <gtest/gtest.h>

#include "testing/chart_made.h"
#include "testing/fake_file_system.h"
#include "testing/fake_interruptions.h"
#include "testing/faulty_file_system.h"

namespace connbar {
namespace {

// Connbar's rules for replacing a bulletin, over files held in memory.
class ChartFileTest : public ::testing::Test {
 protected:
  ChartMade<std::unique_ptr<ChartFile>> Create(const std::filesystem::path& path) {
    return MakeChart(*disk, {path.parent_path(), path.filename()}, sweep);
  }
  // A whole chart made, written and committed at path: Ok, or why not;
  // kept reports whether the commit kept the old bulletin.
  Status Replace(const std::string& path, const std::string& bytes = "new", bool* kept = nullptr) {
    ChartMade<std::unique_ptr<ChartFile>> made = Create(path);
    if (const auto* not_made = std::get_if<ChartNotMade>(&made)) {
      if (const auto* failure = std::get_if<Status>(not_made)) return *failure;
      ADD_FAILURE() << path << " refused: " << NotMadeWords(*not_made);
      return Status::Failure(StatusKind::kIo, "refused");
    }
    ChartFile& chart = *std::get<std::unique_ptr<ChartFile>>(made);
    if (Status written = chart.Write(bytes); !written.ok()) return written;
    const Committed committed = chart.Commit();
    if (kept) *kept = committed.outcome == Committed::Outcome::kKept;
    return committed.failure;
  }
  // No temporary is left, nor registered for removal.
  void ExpectNoTemporary() const {
    for (const auto& [key, entry] : files.entries) EXPECT_EQ(key.find(".connbar-"), std::string::npos) << key;
    EXPECT_TRUE(interruptions.registered.empty());
  }
  void Reset() {
    files = {};
    faulty = std::make_unique<testing::FaultyFileSystem>(files);
    disk = std::make_unique<ChartDisk>(ChartDisk{*faulty, interruptions, identity});
    identity = {4242, true, 1000, 0644};
  }

  testing::FakeFileSystem files;
  std::unique_ptr<testing::FaultyFileSystem> faulty = std::make_unique<testing::FaultyFileSystem>(files);
  testing::FakeInterruptions interruptions;
  ProcessIdentity identity{4242, true, 1000, 0644};
  std::unique_ptr<ChartDisk> disk = std::make_unique<ChartDisk>(ChartDisk{*faulty, interruptions, identity});
  StaleTemporarySweep sweep;
};

TEST_F(ChartFileTest, WritesEveryByteAndPutsTheChartInPlace) {
  files.AddFile("/txt/CONNBAR.ASC", "old");
  const std::string chart(10000, '\xDB');
  EXPECT_TRUE(Replace("/txt/CONNBAR.ASC", chart).ok());
  EXPECT_EQ(files.Bytes("/txt/CONNBAR.ASC"), chart);
  EXPECT_EQ(faulty->Calls(testing::FileCall::kWrite), 3);  // in blocks of 4096
  ExpectNoTemporary();
}

// A failure on the way gives the system's own kind and reason, and the old
// bulletin stays as it was, no temporary left; a rename the system refuses
// for want of a right is the sysop's protection, one refused because the
// file system went read-only is not.
TEST_F(ChartFileTest, AFailedWriteSyncCloseOrRenameLeavesTheOldChart) {
  using testing::FileCall;
  const Status full = Status::Failure(StatusKind::kNoSpace, "No space left on device");
  const Status read_only = Status::Failure(StatusKind::kReadOnlyFs, "Read-only file system");
  const Status refused = Status::Failure(StatusKind::kNoAccess, "Operation not permitted");
  const struct {
    const char* what;
    FileCall call;
    int number;
    Status failure;
    StatusKind kind;
    const char* reason;
    bool kept = false;
  } cases[] = {
      {"the first write", FileCall::kWrite, 1, full, StatusKind::kNoSpace, "No space left on device"},
      {"the third write", FileCall::kWrite, 3, full, StatusKind::kNoSpace, "No space left on device"},
      {"the sync", FileCall::kSync, 1, full, StatusKind::kNoSpace, "No space left on device"},
      {"the close", FileCall::kClose, 1, full, StatusKind::kNoSpace, "No space left on device"},
      {"the rename", FileCall::kRename, 1, full, StatusKind::kNoSpace, "No space left on device"},
      {"a rename on a read-only file system", FileCall::kRename, 1, read_only, StatusKind::kReadOnlyFs,
       "Read-only file system"},
      {"a rename refused", FileCall::kRename, 1, refused, StatusKind::kNoAccess,
       "replacing it was refused (Operation not permitted)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    files.AddFile("/txt/CONNBAR.ANS", "old");
    faulty->Fail(c.call, c.failure, c.number, c.number);
    bool kept = false;
    const Status written = Replace("/txt/CONNBAR.ANS", std::string(10000, 'x'), &kept);
    EXPECT_EQ(written.kind(), c.kind);
    EXPECT_EQ(written.reason(), c.reason);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(files.Bytes("/txt/CONNBAR.ANS"), "old");
    ExpectNoTemporary();
  }
}

// What the sysop protected is left alone, for root too, with the same
// words on every host: nothing is written beside it, and the run goes on.
TEST_F(ChartFileTest, AProtectedBulletinIsRefusedAlsoForRoot) {
  const struct {
    const char* what;
    std::function<void(EntryInfo&)> protect;
    const char* reason;
  } cases[] = {
      {"no write bit", [](EntryInfo& info) { info.read_only = true; }, "read-only (no write permission)"},
      {"append-only", [](EntryInfo& info) { info.append_only = true; }, "append-only"},
      {"immutable", [](EntryInfo& info) { info.immutable = true; }, "immutable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    identity.effective_user = 0;
    files.AddFile("/txt/CONNBAR.ASC", "kept");
    c.protect(files.entries["/txt/CONNBAR.ASC"].info);
    EXPECT_EQ(testing::WhyNotMade(Create("/txt/CONNBAR.ASC")), c.reason);
    EXPECT_EQ(files.Bytes("/txt/CONNBAR.ASC"), "kept");
    EXPECT_FALSE(files.Logged("create ")) << "a protected bulletin is never written beside";
    ExpectNoTemporary();
  }
}

// A protection the system shows only by refusing the rename (a sticky
// folder) is judged by that refusal: the commit keeps the old bulletin.
TEST_F(ChartFileTest, ARenameRefusedInAStickyFolderKeepsTheBulletin) {
  identity.effective_user = 0;
  files.AddFile("/txt/CONNBAR.ASC", "kept");
  faulty->Fail(testing::FileCall::kRename, Status::Failure(StatusKind::kNoAccess, "Operation not permitted"));
  bool kept = false;
  const Status written = Replace("/txt/CONNBAR.ASC", "new", &kept);
  EXPECT_EQ(written.kind(), StatusKind::kNoAccess);
  EXPECT_EQ(written.reason(), "replacing it was refused (Operation not permitted)");
  EXPECT_TRUE(kept);
  EXPECT_EQ(files.Bytes("/txt/CONNBAR.ASC"), "kept");
  ExpectNoTemporary();
}

TEST_F(ChartFileTest, WhatIsNoRegularFileOrMayNotBeWrittenIsLeftAlone) {
  files.Add("/txt/CONNBAR.ASC", testing::FakeFileSystem::Kind::kLink);
  files.Add("/txt/CONNBAR.ANS", testing::FakeFileSystem::Kind::kDirectory);
  files.Add("/txt/CONNBAR.PIP", testing::FakeFileSystem::Kind::kPipe);
  files.AddFile("/txt/OTHERS.ASC", "theirs");
  files.not_writable.insert("/txt/OTHERS.ASC");
  files.entries["/txt/OTHERS.ASC"].info.owner = 1000;  // ours, in a folder we may not write
  files.AddFile("/txt/ROOTS.ASC", "root's");
  files.not_writable.insert("/txt/ROOTS.ASC");
  files.AddFile("/txt/NODES.ASC", "another user's");
  files.not_writable.insert("/txt/NODES.ASC");
  files.entries["/txt/NODES.ASC"].info.owner = 4321;
  disk->user_name = [](std::uint32_t user) { return user == 0 ? std::string("root") : std::string(); };
  EXPECT_EQ(testing::WhyNotMade(Create("/txt/CONNBAR.ASC")), "a symbolic link");
  EXPECT_EQ(testing::WhyNotMade(Create("/txt/CONNBAR.ANS")), "not a regular file");
  EXPECT_EQ(testing::WhyNotMade(Create("/txt/CONNBAR.PIP")), "not a regular file");
  EXPECT_EQ(testing::WhyNotMade(Create("/txt/OTHERS.ASC")), "Permission denied");
  EXPECT_EQ(testing::WhyNotMade(Create("/txt/ROOTS.ASC")), "not writable by this user (owned by root)");
  EXPECT_EQ(testing::WhyNotMade(Create("/txt/NODES.ASC")), "not writable by this user (owned by user 4321)");
  EXPECT_EQ(testing::WhyNotMade(Create("/none/CONNBAR.ASC")), "No such file or directory");
  EXPECT_FALSE(files.Logged("create "));
}

// The board's own user must still read and replace the bulletin: the new
// chart has its mode, and from root its owner and group; a new bulletin
// has the mode the umask gives, and from root its folder's owner and group.
TEST_F(ChartFileTest, TheBulletinKeepsItsModeAndFromRootItsOwner) {
  for (const std::uint32_t user : {1000u, 0u}) {
    SCOPED_TRACE(user);
    Reset();
    identity.effective_user = user;
    files.AddFile("/txt/CONNBAR.ASC", "old");
    files.entries["/txt/CONNBAR.ASC"].info.mode = 0640;
    files.entries["/txt/CONNBAR.ASC"].info.owner = 1234;
    files.entries["/txt/CONNBAR.ASC"].info.group = 5678;
    files.AddDirectory("/txt");
    ASSERT_TRUE(Replace("/txt/CONNBAR.ASC").ok());
    EXPECT_EQ(files.entries["/txt/CONNBAR.ASC"].info.mode, 0640u);
    EXPECT_EQ(files.Logged("chown ", " 1234:5678"), user == 0);
    files.entries["/txt"].info.owner = 4321;
    files.entries["/txt"].info.group = 8765;
    ASSERT_TRUE(Replace("/txt/CONNBAR.ANS").ok());
    EXPECT_EQ(files.entries["/txt/CONNBAR.ANS"].info.mode, 0644u);
    // A first bulletin made by root belongs to its folder's owner, the
    // board's own account, which can then replace it.
    EXPECT_EQ(files.Logged("chown ", " 4321:8765"), user == 0);
  }
}

// A host without modes (Windows) makes the chart all the same; a mode or
// owner that cannot be set is the system's failure, the old bulletin
// left and the new file removed.
TEST_F(ChartFileTest, AModeOrOwnerThatCannotBeSetLeavesTheBulletin) {
  const struct {
    testing::FileCall call;
    Status failure;
    const char* why_not;
  } cases[] = {
      {testing::FileCall::kSetMode, Status::Failure(StatusKind::kNotSupported, "no modes"), "made"},
      {testing::FileCall::kSetMode, Status::Failure(StatusKind::kNoSpace, "Disk quota exceeded"),
       "Disk quota exceeded"},
      {testing::FileCall::kSetOwner, Status::Failure(StatusKind::kNoAccess, "Operation not permitted"),
       "Operation not permitted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why_not);
    Reset();
    identity.effective_user = 0;
    files.AddFile("/txt/CONNBAR.ASC", "old");
    faulty->Fail(c.call, c.failure);
    {
      const ChartMade<std::unique_ptr<ChartFile>> made = Create("/txt/CONNBAR.ASC");
      EXPECT_EQ(testing::WhyNotMade(made), c.why_not);
    }
    EXPECT_EQ(files.Bytes("/txt/CONNBAR.ASC"), "old");
    ExpectNoTemporary();
  }
}

// A chart folder that is a link a board user made to a folder of root's:
// root's first bulletin there is root's folder owner's, never the link's
// owner's, who could otherwise rewrite it in a folder they cannot write.
TEST_F(ChartFileTest, AFirstBulletinThroughALinkBelongsToTheFolderItLeadsTo) {
  identity.effective_user = 0;
  files.AddDirectory("/root-only");
  files.entries["/root-only"].info.owner = 0;
  files.entries["/root-only"].info.group = 0;
  files.Add("/board/TXT", testing::FakeFileSystem::Kind::kLink);
  files.entries["/board/TXT"].info.owner = 65534;
  files.entries["/board/TXT"].info.group = 65534;
  files.entries["/board/TXT"].target = "/root-only";
  ASSERT_TRUE(Replace("/board/TXT/CONNBAR.ASC").ok());
  EXPECT_TRUE(files.Logged("chown ", " 0:0"));
  EXPECT_FALSE(files.Logged("chown ", " 65534:65534")) << ::testing::PrintToString(files.log);
}

// A name another node holds is passed over; after a failed create the
// registration is given back.
TEST_F(ChartFileTest, ATakenTemporaryNameIsPassedOver) {
  files.AddDirectory("/txt");
  const Status taken = Status::Failure(StatusKind::kExists, "File exists");
  faulty->Fail(testing::FileCall::kCreate, taken, 1, 3);
  EXPECT_TRUE(Replace("/txt/CONNBAR.ASC").ok());
  EXPECT_TRUE(interruptions.registered.empty());
  faulty->Fail(testing::FileCall::kCreate, taken);
  EXPECT_EQ(Replace("/txt/CONNBAR.ANS").reason(), "File exists");
  ExpectNoTemporary();
}

// An interruption raised while the temporary is being created waits until
// the create has answered: a name another node had already taken is given
// back first, so the interruption removes no file of another's.
TEST_F(ChartFileTest, AnInterruptionDuringACreateThatMeetsATakenNameLeavesTheOtherFileAlone) {
  files.AddDirectory("/txt");
  interruptions.remove = [&](const std::filesystem::path& path) { (void)files.Remove(path); };
  std::string others;
  faulty->before = [&](testing::FileCall call, int number) {
    if (call != testing::FileCall::kCreate || number != 1) return;
    // Another node made the very name first; the signal comes now.
    ASSERT_EQ(interruptions.registered.size(), 1u);
    others = interruptions.registered.begin()->second.generic_string();
    files.AddFile(others, "another node's chart");
    interruptions.Interrupt();
  };
  faulty->Fail(testing::FileCall::kCreate, Status::Failure(StatusKind::kExists, "File exists"), 1, 1);
  (void)Replace("/txt/CONNBAR.ASC");
  ASSERT_FALSE(others.empty());
  EXPECT_EQ(files.Bytes(others), "another node's chart");
}

TEST(TemporaryChartNameTest, ProcessIdTimeAndUniqueBits) {
  const std::string name = TemporaryChartName(4242, 0x67000000, 0xDEADBEEF);
  EXPECT_EQ(name, ".connbar-4242-0067000000t00000000deadbeef.tmp");
  EXPECT_TRUE(IsTemporaryChartName(name));
  EXPECT_EQ(TemporaryChartMadeSeconds(name), 0x67000000);
  // An earlier version's name says nothing of its time.
  EXPECT_TRUE(IsTemporaryChartName(".connbar-4242-0123456789abcdef.tmp"));
  EXPECT_EQ(TemporaryChartMadeSeconds(".connbar-4242-0123456789abcdef.tmp"), std::nullopt);
  EXPECT_EQ(TemporaryChartMadeSeconds(".connbar-1-006700000xt00000000deadbeef.tmp"), std::nullopt);
  EXPECT_FALSE(IsTemporaryChartName(".connbar-notes.txt"));
}

// Two hundred nodes at once: the live temporaries beside a run, their names
// made less than a day before its own, are not looked at one by one; those
// whose names say they are old, say nothing or say a time ahead are, and
// are judged by the file system's clock as before, so a node whose clock is
// wrong never loses a live temporary.
TEST_F(ChartFileTest, TheSweepLooksOnlyAtTemporariesTheirNamesDoNotShowLive) {
  constexpr std::int64_t kNow = 1'800'000'000;
  constexpr std::int64_t kDay = std::int64_t{24} * 60 * 60;
  disk->names.seconds_now = [] { return kNow; };
  files.AddDirectory("/txt");
  files.entries["/txt"].info.modified_seconds = kNow;
  const auto temporary = [&](const std::string& name, std::int64_t written) {
    files.AddFile("/txt/" + name, "");
    files.entries["/txt/" + name].info.modified_seconds = written;
    return "/txt/" + name;
  };
  std::vector<std::string> live;
  live.reserve(200);
  for (int node = 0; node < 200; ++node) {
    live.push_back(temporary(TemporaryChartName(node, kNow - 60, std::uint64_t(node)), kNow - 60));
  }
  files.clock_seconds = kNow;
  const std::string killed = temporary(TemporaryChartName(7, kNow - 2 * kDay, 1), kNow - 2 * kDay);
  const std::string old_form = temporary(".connbar-8-0123456789abcdef.tmp", kNow - 2 * kDay);
  const std::string slow_clock = temporary(TemporaryChartName(9, kNow - 3 * kDay, 2), kNow - 60);
  const std::string fast_clock = temporary(TemporaryChartName(10, kNow + 3 * kDay, 3), kNow - 2 * kDay);
  files.inspections.clear();
  ASSERT_TRUE(Replace("/txt/CONNBAR.ASC").ok());
  for (const std::string& path : live) {
    EXPECT_EQ(files.inspections[path], 0) << path;
    EXPECT_TRUE(files.entries.contains(path)) << path;
  }
  EXPECT_FALSE(files.entries.contains(killed));
  EXPECT_FALSE(files.entries.contains(old_form));
  EXPECT_TRUE(files.entries.contains(slow_clock)) << "a live temporary a slow clock dated old is kept";
  EXPECT_EQ(files.inspections[slow_clock], 1);
  EXPECT_FALSE(files.entries.contains(fast_clock)) << "dated ahead, it is judged by the file system's clock";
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
  written("bulletin-backup.tmp", 48);  // the sysop's, as long as ours
  ASSERT_TRUE(Replace("/txt/CONNBAR.ASC").ok());
  EXPECT_FALSE(files.entries.contains("/txt/.connbar-1-killed.tmp"));
  EXPECT_TRUE(files.entries.contains("/txt/.connbar-1-othernode.tmp"));
  EXPECT_TRUE(files.entries.contains("/txt/keep.tmp"));
  EXPECT_TRUE(files.entries.contains("/txt/.connbar-notes.txt"));
  EXPECT_TRUE(files.entries.contains("/txt/bulletin-backup.tmp"));
  written(".connbar-2-killed.tmp", 25);
  ASSERT_TRUE(Replace("/txt/CONNBAR.ANS").ok());
  EXPECT_TRUE(files.entries.contains("/txt/.connbar-2-killed.tmp")) << "the folder was swept again";
}

}  // namespace
}  // namespace connbar
