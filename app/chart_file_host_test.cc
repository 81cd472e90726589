// The bulletin rules over this host's own file system: a bulletin the sysop
// made read-only is kept with the same words on every host (no write bit
// on POSIX, the read-only attribute on Windows).

#include <gtest/gtest.h>

#include "app/chart_file.h"
#include "platform/host_file_system.h"
#include "testing/chart_made.h"
#include "testing/fake_interruptions.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

TEST(HostChartFileTest, AReadOnlyBulletinIsKeptInTheSameWordsOnEveryHost) {
  testing::TempDir root;
  const std::filesystem::path bulletin = root / "CONNBAR.ASC";
  testing::WriteFile(bulletin, "kept");
  std::filesystem::permissions(bulletin, std::filesystem::perms::all, std::filesystem::perm_options::remove);
  std::filesystem::permissions(bulletin, std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::add);
  const std::unique_ptr<FileSystem> files = MakeHostFileSystem();
  testing::FakeInterruptions interruptions;
  const ProcessIdentity identity;
  ChartDisk disk{*files, interruptions, identity};
  StaleTemporarySweep sweep;
  const ChartMade<std::unique_ptr<ChartFile>> chart = MakeChart(disk, {root.path(), "CONNBAR.ASC"}, sweep);
  EXPECT_EQ(testing::WhyNotMade(chart), "read-only (no write permission)");
  EXPECT_EQ(testing::ReadFile(bulletin), "kept");
  EXPECT_EQ(testing::FileNames(root.path()), std::set<std::string>{"CONNBAR.ASC"});
  // A read-only file cannot be removed on Windows: the folder is left as found.
  std::filesystem::permissions(bulletin, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace connbar
