/*
 * Runs LocateOnHost against a real temporary tree whose file names differ in case. No drive is
 * mapped, so the C: paths also depend on the root being inferred from the system directory.
 */
#include "platform/board_path.h"

#include <gtest/gtest.h>

#include "testing/test_util.h"

namespace connbar {
namespace {

TEST(LocateOnHostTest, MatchesEachComponentIgnoringCaseExactFirst) {
  testing::TempDir root;
  std::filesystem::create_directories(root / "dos/pb/txtfiles");
  testing::WriteFile(root / "dos/pb/txtfiles/connbar.asc", "old");
  testing::WriteFile(root / "dos/pb/BINLOG.PB", "");
  testing::WriteFile(root / "dos/pb/binlog.pb", "");
  const std::string system_dir = (root / "dos/pb").string();
  const auto context = MakePathContext(system_dir, [](auto&) { return std::nullopt; });

  EXPECT_EQ(LocateOnHost(system_dir + "\\binlog.pb", context), root / "dos/pb/binlog.pb");
  // Neither file matches exactly; upper case sorts before lower case, so BINLOG.PB is taken.
  EXPECT_EQ(LocateOnHost(system_dir + "\\Binlog.Pb", context), root / "dos/pb/BINLOG.PB");
  EXPECT_EQ(LocateOnHost("C:\\PB\\TXTFILES\\CONNBAR.ASC", context),
            root / "dos/pb/txtfiles/connbar.asc");
  // Nothing matches the last component, so it keeps its given case under the directories that were
  // found.
  EXPECT_EQ(LocateOnHost("C:\\PB\\TXTFILES\\CONNBAR.ANS", context),
            root / "dos/pb/txtfiles/CONNBAR.ANS");
  EXPECT_EQ(LocateOnHost("C:\\PB\\TXTFILESCONNBAR.ASC", context), root / "dos/pb/TXTFILESCONNBAR.ASC");
  EXPECT_FALSE(LocateOnHost("D:\\BBS\\TXTFILES\\CONNBAR.ASC", context));
}

}  // namespace
}  // namespace connbar
