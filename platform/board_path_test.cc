/*
 * Checks path splitting and the choice of a drive's root on text alone, with no directory needing
 * to exist. Environment stands in for the process's variables, MakePathContext turns it into a
 * context, and DriveRoot is asked about paths already split.
 */
#include "platform/board_path.h"

#include <gtest/gtest.h>


namespace connbar {
namespace {

// The returned lookup holds its own copy of the map, so it may outlive the argument.
EnvironmentLookup Environment(std::map<std::string, std::string> variables = {}) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

TEST(SplitBoardPathTest, DrivesSeparatorsAndEmptyComponents) {
  // The doubled backslash must not yield an empty component, and the lower-case drive must come
  // back as 'C'.
  const SplitPath dos = SplitBoardPath("c:\\PB\\\\TXTFILES/CONNBAR.ASC");
  EXPECT_EQ(dos.drive, 'C');
  EXPECT_TRUE(dos.absolute);
  EXPECT_EQ(dos.components, (std::vector<std::string>{"PB", "TXTFILES", "CONNBAR.ASC"}));
  const SplitPath host = SplitBoardPath("/srv/pb\\binlog.pb");
  EXPECT_FALSE(host.drive);
  EXPECT_TRUE(host.absolute);
  EXPECT_EQ(host.components, (std::vector<std::string>{"srv", "pb", "binlog.pb"}));
  const SplitPath relative = SplitBoardPath("TXT\\CONNBAR.ASC");
  EXPECT_FALSE(relative.absolute);
  EXPECT_EQ(relative.components.size(), 2u);
}

TEST(DriveRootTest, MappedThenInferredFromTheSystemDirectory) {
  const SplitPath text_files = SplitBoardPath("C:\\PB\\TXTFILES\\CONNBAR.ASC");
  const auto mapped = MakePathContext("/srv/dos/pb", Environment({{"CONNBAR_DRIVE_C", "/mnt/c"}}));
  EXPECT_EQ(DriveRoot(text_files, mapped), std::filesystem::path("/mnt/c"));
  const auto inferred = MakePathContext("/srv/dos/pb", Environment({}));
  EXPECT_EQ(DriveRoot(text_files, inferred), std::filesystem::path("/srv/dos"));
  // Two components overlap here, PB and TXTFILES, so both are removed from the end of the system
  // directory.
  const auto deeper = MakePathContext("/home/sysop/dos/PB/TXTFILES", Environment({}));
  EXPECT_EQ(DriveRoot(text_files, deeper), std::filesystem::path("/home/sysop/dos"));
  // The last component, bbs, occurs nowhere in the board path, so no overlap of any length can
  // match.
  const auto elsewhere = MakePathContext("/srv/dos/bbs", Environment({}));
  EXPECT_FALSE(DriveRoot(text_files, elsewhere));
  const auto dos_system_dir = MakePathContext("C:\\PB", Environment({}));
  EXPECT_FALSE(DriveRoot(text_files, dos_system_dir));
  // D has a mapping, which is used although BBS has no counterpart in the system directory.
  const auto other_drive = MakePathContext("/srv/dos/pb", Environment({{"CONNBAR_DRIVE_D", "/d"}}));
  EXPECT_EQ(DriveRoot(SplitBoardPath("D:\\BBS\\"), other_drive), std::filesystem::path("/d"));
}

}  // namespace
}  // namespace connbar
