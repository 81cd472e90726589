#include "bbs/board_path.h"

#include <gtest/gtest.h>

#include "testing/fake_file_system.h"

namespace connbar {
namespace {

EnvironmentLookup Environment(std::map<std::string, std::string> variables = {}) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

using Components = std::vector<std::string>;

TEST(SplitBoardPathTest, DrivesSeparatorsAndEmptyComponents) {
  const SplitPath dos = SplitBoardPath("c:\\PB\\\\TXTFILES/CONNBAR.ASC");
  EXPECT_EQ(dos.drive, 'C');
  EXPECT_TRUE(dos.rooted);
  EXPECT_EQ(dos.components, (Components{"PB", "TXTFILES", "CONNBAR.ASC"}));
  const SplitPath host = SplitBoardPath("/srv/pb\\binlog.pb");
  EXPECT_FALSE(host.drive);
  EXPECT_TRUE(host.rooted);
  EXPECT_EQ(host.components, (Components{"srv", "pb", "binlog.pb"}));
  const SplitPath relative = SplitBoardPath("TXT\\CONNBAR.ASC");
  EXPECT_FALSE(relative.rooted);
  EXPECT_EQ(relative.components.size(), 2u);
  EXPECT_TRUE(SplitBoardPath("\\\\server\\share\\").network);
  EXPECT_FALSE(SplitBoardPath("\xE9:\\PB\\").drive);  // a letter of no locale is no drive
}

TEST(ComponentOverlapTest, TheLongestTailOfTheHostThatStartsTheBoardPath) {
  const struct {
    Components host, board;
    std::size_t overlap;
  } cases[] = {
      {{"srv", "dos", "pb"}, {"PB", "TXTFILES", "CONNBAR.ASC"}, 1},
      {{"home", "sysop", "dos", "PB", "TXTFILES"}, {"PB", "TXTFILES", "CONNBAR.ASC"}, 2},
      {{"srv", "dos", "bbs"}, {"PB", "TXTFILES"}, 0},
      {{"a", "a", "a"}, {"a", "a", "b"}, 2},
      {{"a", "b", "a", "b", "a"}, {"a", "b", "a", "c"}, 3},
      {{"x", "pb"}, {"pb"}, 1},
      {{}, {"pb"}, 0},
      {{"pb"}, {}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ComponentOverlap(c.host, c.board), c.overlap);
}

class LocateTest : public ::testing::Test {
 protected:
  HostLocation Chart(const std::string& name, const std::string& system_dir,
                     std::map<std::string, std::string> variables = {}) {
    return LocateChart(name, MakeBoardPaths(system_dir, Environment(std::move(variables))), files);
  }
  testing::FakeFileSystem files;
};

TEST_F(LocateTest, DrivesMappedNativeOrInferredFromTheSystemDirectory) {
  files.AddDirectory("/srv/dos/pb/txtfiles");
  files.AddDirectory("/mnt/c/PB/TXTFILES");
  files.AddDirectory("/d");
  EXPECT_EQ(Chart("C:\\PB\\TXTFILES\\CONNBAR.ASC", "/srv/dos/pb").path,
            std::filesystem::path("/srv/dos/pb/txtfiles/CONNBAR.ASC"));
  EXPECT_EQ(Chart("C:\\PB\\TXTFILES\\CONNBAR.ASC", "/srv/dos/pb", {{"CONNBAR_DRIVE_C", "/mnt/c"}}).path,
            std::filesystem::path("/mnt/c/PB/TXTFILES/CONNBAR.ASC"));
  EXPECT_EQ(Chart("D:\\BBS\\CONNBAR.ASC", "/srv/dos/pb", {{"CONNBAR_DRIVE_D", "/d"}}).path,
            std::filesystem::path("/d/BBS/CONNBAR.ASC"));
  // A mapping to no existing directory counts as none: the drive is inferred.
  EXPECT_EQ(Chart("C:\\PB\\TXTFILES\\CONNBAR.ASC", "/srv/dos/pb", {{"CONNBAR_DRIVE_C", "/gone"}}).path,
            std::filesystem::path("/srv/dos/pb/txtfiles/CONNBAR.ASC"));
  const HostLocation unmapped = Chart("D:\\BBS\\CONNBAR.ASC", "/srv/dos/pb", {{"CONNBAR_DRIVE_D", "/gone"}});
  EXPECT_FALSE(unmapped.path);
  EXPECT_EQ(unmapped.why_not, "drive D: is not mapped; set CONNBAR_DRIVE_D to its host directory");
  EXPECT_FALSE(Chart("C:\\PB\\TXTFILES\\CONNBAR.ASC", "C:\\PB").path);
}

TEST_F(LocateTest, ARootedChartDirWithoutADriveIsOnTheBoardsDrive) {
  files.AddDirectory("/srv/dos/pb/txtfiles");
  files.AddDirectory("/mnt/c/PB/TXTFILES");
  const std::filesystem::path inferred("/srv/dos/pb/txtfiles/CONNBAR.ASC");
  EXPECT_EQ(Chart("\\PB\\TXTFILES\\CONNBAR.ASC", "/srv/dos/pb").path, inferred);
  // The mapped drive that holds the system directory.
  files.AddDirectory("/srv/dos/bbs");
  EXPECT_EQ(Chart("\\PB\\TXTFILES\\CONNBAR.ASC", "/srv/dos/bbs",
                  {{"CONNBAR_DRIVE_C", "/srv/dos"}, {"CONNBAR_DRIVE_D", "/mnt/c"}})
                .path,
            inferred);
  // The drive of a DOS-path PROBOARD.
  EXPECT_EQ(Chart("\\PB\\TXTFILES\\CONNBAR.ASC", "C:\\PB", {{"CONNBAR_DRIVE_C", "/mnt/c"}}).path,
            std::filesystem::path("/mnt/c/PB/TXTFILES/CONNBAR.ASC"));
  const HostLocation unknown = Chart("\\BBS\\CONNBAR.ASC", "/srv/dos/pb");
  EXPECT_FALSE(unknown.path);
  EXPECT_NE(unknown.why_not.find("CONNBAR_DRIVE_"), std::string::npos);
}

TEST_F(LocateTest, ANetworkPathIsNoPlaceForCharts) {
  files.AddDirectory("/server/share");
  const HostLocation network = Chart("\\\\server\\share\\CONNBAR.ASC", "/srv/dos/pb");
  EXPECT_FALSE(network.path);
  EXPECT_EQ(network.why_not, "a network path is no place on this host");
}

TEST_F(LocateTest, BoardFilesOfAHostOrDosSystemDirectory) {
  files.AddFile("/srv/pb/BINLOG.PB", "");
  files.AddFile("/mnt/c/PB/binlog.pb", "");
  const auto board_file = [&](const std::string& name, std::map<std::string, std::string> variables) {
    return LocateBoardFile(name, MakeBoardPaths("x", Environment(std::move(variables))), files);
  };
  EXPECT_EQ(board_file("/srv/pb\\binlog.pb", {}).path, std::filesystem::path("/srv/pb/BINLOG.PB"));
  EXPECT_EQ(board_file("C:\\PB\\binlog.pb", {{"CONNBAR_DRIVE_C", "/mnt/c"}}).path,
            std::filesystem::path("/mnt/c/PB/binlog.pb"));
  EXPECT_FALSE(board_file("C:\\PB\\binlog.pb", {}).path);
  EXPECT_EQ(board_file("pb\\binlog.pb", {}).path, std::filesystem::path("pb/binlog.pb"));
}

TEST_F(LocateTest, NamesBelowAMissingOneAreNotLookedUp) {
  files.AddDirectory("/srv/pb");
  std::string deep = "/srv/pb/missing";
  for (int i = 0; i < 1000; ++i) deep += "\\x";
  const HostLocation located = LocateBoardFile(deep, MakeBoardPaths("x", Environment()), files);
  ASSERT_TRUE(located.path);
  EXPECT_EQ(located.path->generic_string().size(), deep.size());
  EXPECT_EQ(files.lookups, 3);  // srv, pb and missing
}

}  // namespace
}  // namespace connbar
