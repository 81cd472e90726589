/*
 * Checks how the paths a board holds in DOS form become paths on the host. The tests run from the
 * inside out: first the splitting of a path and the overlap that lets a drive be inferred, then
 * charts and board files placed on a fake file system, and last the choice between spellings of
 * one name. Most placing tests take the same road: variables go through ReadDriveVariables into
 * MakeBoardPaths, and the result is handed to the locating functions along with the fake's files.
 */
#include "bbs/board_path.h"

#include <gtest/gtest.h>

#include "app/board_notes.h"
#include "app/drive_variables.h"
#include "bbs/find_entry.h"
#include "testing/fake_file_system.h"

namespace connbar {
namespace {

// The map is captured by value, so the lookup stays usable after the caller's map, often a
// temporary, is gone. A name that is not in the map gives nullopt, which keeps an unset variable
// apart from one set to an empty text.
EnvironmentLookup Environment(const std::map<std::string, std::string>& variables = {}) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

using Components = std::vector<std::string>;

// Where a chart is on the host, as a run finds it: its folder once, then
// its path in that folder ("C:\\PB\\TXT\\CONNBAR.ASC": the folder C:\\PB\\TXT\\,
// the name CONNBAR.ASC after the prefix the folder's text leaves), or the
// words on why it has no place.
struct LocatedChart {
  std::optional<std::filesystem::path> path;
  std::string why_not;
};

// LocateChartFolder is given the whole chart path, not just a folder's text. What follows the last
// separator, here the file name, comes back as name_prefix and is then looked up in the folder.
LocatedChart LocateChart(std::string_view name, BoardPaths& paths, FileSystem& files) {
  const Placed<ChartFolder> placed = LocateChartFolder(name, paths, files);
  if (const auto* not_placed = std::get_if<NotPlaced>(&placed))
    return {std::nullopt, UnplacedWords(*not_placed)};
  const ChartFolder& folder = std::get<ChartFolder>(placed);
  // The prefix is passed as the file name and the folder is rebuilt with an empty one. With the
  // folder passed as it came, the prefix would be put before itself, giving
  // CONNBAR.ASCCONNBAR.ASC.
  return {ChartPlaceIn(ChartFolder{folder.host, "", folder.found}, folder.name_prefix, files).Path(), ""};
}

TEST(SplitBoardPathTest, DrivesSeparatorsAndEmptyComponents) {
  // One text holds a lower-case drive, a doubled backslash and a slash: the drive must come out as
  // C, the doubled backslash must leave no empty component, and the slash must split like a
  // backslash.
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
  // The rows with repeated names need a search that tries every length. For a b a b a against a b
  // a c, four components fail (b a b a is not a b a c), but the last three, a b a, match, so the
  // overlap is 3. An empty side gives 0.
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

// GoogleTest builds a new fixture for each TEST_F, so entries and the listing count never carry
// over from one test to another.
class LocateTest : public ::testing::Test {
 protected:
  testing::FakeFileSystem files;
};

// Where a chart is placed on the host, or why it is not: each row a
// board's chart path, PROBOARD, the drive variables and the host rules.
TEST_F(LocateTest, WhereAChartIsPlaced) {
  // These folders are there for every row of the table, so a row also shows which of several
  // existing folders is chosen. /mnt/c/PB/TXTFILES, for instance, exists while drive C: is being
  // inferred as /srv/dos.
  files.AddDirectory("/srv/dos/pb/txtfiles");
  files.AddDirectory("/mnt/c/PB/TXTFILES");
  files.AddDirectory("/srv/dos/bbs");
  files.AddDirectory("/srv/bbs/txt");
  files.AddDirectory("/d");
  // This folder exists so that the refusal of \\server\share cannot come from a folder that was
  // merely not found.
  files.AddDirectory("/server/share");
  files.AddDirectory("/home/sysop/dos/PB/TXTFILES");
  // Both this folder and the one below C:/EMU exist, so the DOSBox rows fail if the wrong one of
  // the two is taken.
  files.AddDirectory("C:/PB/TXTFILES");
  files.AddDirectory("C:/EMU/PB/TXTFILES");
  const std::string unmapped_d = "drive D: is not mapped; set CONNBAR_DRIVE_D to its host directory";
  const HostPathRules windows{.native_drive_letters = true, .unicode_names = true};
  // The first row, traced: PROBOARD ends in pb and the chart path starts with PB, an overlap of 1.
  // Dropping that one component leaves /srv/dos as drive C:, and the chart's folder is found below
  // it as pb/txtfiles. D:\BBS shares nothing with /srv/dos/pb, so that drive needs a mapping.
  const struct {
    const char* what;
    std::string chart, system_dir;
    std::map<std::string, std::string> variables;
    std::string expected;  // the host path, or why not
    // Rows that leave this out run under the default rules, so a row about Windows has to name
    // them.
    HostPathRules rules = {};
  } cases[] = {
      {"a drive inferred from PROBOARD",
       "C:\\PB\\TXTFILES\\CONNBAR.ASC",
       "/srv/dos/pb",
       {},
       "/srv/dos/pb/txtfiles/CONNBAR.ASC"},
      {"inferred without case, as names are found",
       "C:\\pb\\TxtFiles\\CONNBAR.ASC",
       "/home/sysop/dos/PB",
       {},
       "/home/sysop/dos/PB/TXTFILES/CONNBAR.ASC"},
      {"a mapped drive",
       "C:\\PB\\TXTFILES\\CONNBAR.ASC",
       "/srv/dos/pb",
       {{"CONNBAR_DRIVE_C", "/mnt/c"}},
       "/mnt/c/PB/TXTFILES/CONNBAR.ASC"},
      {"another mapped drive",
       "D:\\BBS\\CONNBAR.ASC",
       "/srv/dos/pb",
       {{"CONNBAR_DRIVE_D", "/d"}},
       "/d/BBS/CONNBAR.ASC"},
      {"a mapping to no directory: the drive is inferred",
       "C:\\PB\\TXTFILES\\CONNBAR.ASC",
       "/srv/dos/pb",
       {{"CONNBAR_DRIVE_C", "/gone"}},
       "/srv/dos/pb/txtfiles/CONNBAR.ASC"},
      {"a mapping to no directory, nothing inferred",
       "D:\\BBS\\CONNBAR.ASC",
       "/srv/dos/pb",
       {{"CONNBAR_DRIVE_D", "/gone"}},
       "CONNBAR_DRIVE_D=/gone is no directory"},
      {"an unmapped drive", "D:\\BBS\\CONNBAR.ASC", "/srv/dos/pb", {}, unmapped_d},
      {"a DOS PROBOARD, its drive unmapped",
       "C:\\PB\\TXTFILES\\CONNBAR.ASC",
       "C:\\PB",
       {},
       "drive C: is not mapped; set CONNBAR_DRIVE_C to its host directory"},
      {"rooted: the board's drive, inferred",
       "\\PB\\TXTFILES\\CONNBAR.ASC",
       "/srv/dos/pb",
       {},
       "/srv/dos/pb/txtfiles/CONNBAR.ASC"},
      {"rooted: the mapped drive that holds PROBOARD",
       "\\PB\\TXTFILES\\CONNBAR.ASC",
       "/srv/dos/bbs",
       {{"CONNBAR_DRIVE_C", "/srv/dos"}, {"CONNBAR_DRIVE_D", "/mnt/c"}},
       "/srv/dos/pb/txtfiles/CONNBAR.ASC"},
      {"rooted: the deeper of two drives that hold PROBOARD",
       "\\PB\\TXTFILES\\CONNBAR.ASC",
       "/srv/dos/bbs",
       {{"CONNBAR_DRIVE_C", "/srv"}, {"CONNBAR_DRIVE_E", "/srv/dos"}},
       "/srv/dos/pb/txtfiles/CONNBAR.ASC"},
      {"rooted: the drive of a DOS PROBOARD",
       "\\PB\\TXTFILES\\CONNBAR.ASC",
       "C:\\PB",
       {{"CONNBAR_DRIVE_C", "/mnt/c"}},
       "/mnt/c/PB/TXTFILES/CONNBAR.ASC"},
      {"rooted, the board's drive not known: the host's own path",
       "/srv/bbs/txt/CONNBAR.ASC",
       "/srv/bbs/pb",
       {},
       "/srv/bbs/txt/CONNBAR.ASC"},
      {"rooted, the board's drive not known, DOS separators",
       "\\srv\\bbs\\txt\\CONNBAR.ASC",
       "/srv/dos/pb",
       {},
       "/srv/bbs/txt/CONNBAR.ASC"},
      {"Windows: a drive is the host's own",
       "C:\\PB\\TXTFILES\\CONNBAR.ASC",
       "C:\\PB",
       {},
       "C:/PB/TXTFILES/CONNBAR.ASC",
       windows},
      {"Windows: DOSBox's drive C: inferred from PROBOARD (mount c C:\\EMU)",
       "C:\\PB\\TXTFILES\\CONNBAR.ASC",
       "C:\\EMU\\PB",
       {},
       "C:/EMU/PB/TXTFILES/CONNBAR.ASC",
       windows},
      {"Windows: DOSBox's drive mapped, a real C:\\PB beside it left alone",
       "C:\\PB\\TXTFILES\\CONNBAR.ASC",
       "C:\\EMU\\BOARD",
       {{"CONNBAR_DRIVE_C", "C:\\EMU"}},
       "C:/EMU/PB/TXTFILES/CONNBAR.ASC",
       windows},
      {"Windows: another drive is the host's own",
       "D:\\TXT\\CONNBAR.ASC",
       "C:\\PB",
       {},
       "D:/TXT/CONNBAR.ASC",
       windows},
      {"a network path, also where it exists",
       "\\\\server\\share\\CONNBAR.ASC",
       "/srv/dos/pb",
       {},
       "a network path is no place on this host"},
      {"Windows: the board's code page 437 made the host's Unicode",
       "C:\\B\x8eR\\TXTFILES\\CONNBAR.ASC",
       "C:\\PB",
       {},
       "C:/B\xc3\x84R/TXTFILES/CONNBAR.ASC",
       windows},
      {"POSIX: the board's bytes are the host's",
       "/srv/b\x8er/CONNBAR.ASC",
       "/srv/dos/pb",
       {},
       "/srv/b\x8er/CONNBAR.ASC"},
      {"Windows: rooted is on the current drive",
       "\\PB\\TXTFILES\\CONNBAR.ASC",
       "C:\\PB",
       {},
       "C:/PB/TXTFILES/CONNBAR.ASC",
       windows},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each row, because BoardPaths remembers the names it has found; one object kept
    // for the whole table would also keep the first row's PROBOARD and mappings.
    BoardPaths paths = MakeBoardPaths(c.system_dir, ReadDriveVariables(Environment(c.variables)), c.rules);
    const LocatedChart located = LocateChart(c.chart, paths, files);
    // One expected column serves both outcomes: a path where words were expected fails the first
    // comparison, and words where a path was expected fail the second.
    if (located.path) {
      EXPECT_EQ(*located.path, files.HostPath(c.expected));
    } else {
      EXPECT_EQ(located.why_not, c.expected);
    }
  }
}

TEST_F(LocateTest, BoardFilesOfAHostOrDosSystemDirectory) {
  files.AddFile("/srv/pb/BINLOG.PB", "");
  files.AddFile("/mnt/c/PB/binlog.pb", "");
  const auto board_file = [&](const std::string& name, const std::map<std::string, std::string>& variables) {
    // PROBOARD is only a filler here, since LocateBoardFile is handed the full path. A DOS path
    // then has nothing but the drive variables to go by, which is why C: without a mapping gives
    // no place below.
    BoardPaths paths = MakeBoardPaths("x", ReadDriveVariables(Environment(variables)));
    const Placed<std::filesystem::path> located = LocateBoardFile(name, paths, files);
    const auto* path = std::get_if<std::filesystem::path>(&located);
    return path ? std::optional(*path) : std::nullopt;
  };
  EXPECT_EQ(board_file("/srv/pb\\binlog.pb", {}), std::filesystem::path("/srv/pb/BINLOG.PB"));
  EXPECT_EQ(board_file("C:\\PB\\binlog.pb", {{"CONNBAR_DRIVE_C", "/mnt/c"}}),
            std::filesystem::path("/mnt/c/PB/binlog.pb"));
  EXPECT_FALSE(board_file("C:\\PB\\binlog.pb", {}));
  // No folder pb exists at this relative place, so the name is kept as given, with just its
  // separator changed.
  EXPECT_EQ(board_file("pb\\binlog.pb", {}), std::filesystem::path("pb/binlog.pb"));
  // On Windows PROBOARD is the host's own path, whatever drive is mapped.
  files.AddFile("C:/EMU/PB/BINLOG.PB", "");
  BoardPaths windows =
      MakeBoardPaths("C:\\EMU\\PB", ReadDriveVariables(Environment({{"CONNBAR_DRIVE_C", "C:\\EMU"}})),
                     {.native_drive_letters = true});
  // Had the mapping been applied, C: would have become C:\EMU and the result would hold EMU twice.
  // The generic form is compared so that the separators read the same on any host.
  EXPECT_EQ(std::get<std::filesystem::path>(LocateBoardFile("C:\\EMU\\PB\\binlog.pb", windows, files))
                .generic_string(),
            "C:/EMU/PB/BINLOG.PB");
}

TEST_F(LocateTest, NamesBelowAMissingOneAreNotLookedUp) {
  files.AddDirectory("/srv/pb");
  std::string deep = "/srv/pb/missing";
  // Each round adds two bytes, a backslash and an x, so the path grows from 15 bytes to 2015 with
  // a thousand components below the missing one.
  for (int i = 0; i < 1000; ++i) deep += "\\x";
  BoardPaths paths = MakeBoardPaths("x", ReadDriveVariables(Environment()));
  const Placed<std::filesystem::path> located = LocateBoardFile(deep, paths, files);
  ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(located));
  // Equal sizes show that no component was dropped: each backslash becomes one slash, and the
  // names below the missing one are kept as given.
  EXPECT_EQ(std::get<std::filesystem::path>(located).generic_string().size(), deep.size());
  EXPECT_EQ(files.listings, 1);  // the folder of the missing name, and nothing below it
}

// Of several spellings that differ only in case, none exact nor in
// capitals, the first by name is taken, in whatever order the folder
// lists them.
TEST(FindEntryTest, TheFirstSpellingByNameInAnyListingOrder) {
  // Both listing orders are run because a search that kept the first or the last match it met
  // could pass in one of them by luck.
  for (const bool backwards : {false, true}) {
    testing::FakeFileSystem files;
    files.list_backwards = backwards;
    files.AddFile("/pb/binLog.pb", "");
    files.AddFile("/pb/BinLog.Pb", "");
    files.AddFile("/pb/bINLOG.PB", "");
    // The name asked for equals none of the three spellings. Capitals sort before small letters,
    // so BinLog.Pb comes ahead of the two that start with a small b.
    const Result<std::optional<std::filesystem::path>> found = FindEntry(files, "/pb", "binlog.pb");
    // Two things are checked before the double dereference below: that the lookup did not fail,
    // and that it found an entry.
    ASSERT_TRUE(found.ok() && *found);
    EXPECT_EQ(**found, std::filesystem::path("BinLog.Pb")) << (backwards ? "backwards" : "forwards");
  }
}

}  // namespace
}  // namespace connbar
