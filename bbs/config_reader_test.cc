/*
 * Checks how the chart directory is taken from CONFIG.PRO, first from the bytes of a single
 * record, then from a whole file. The file tests put bytes into a fake file system under /board,
 * read them through ReadChartDir, and compare the directory it gives or the reason there is none.
 */
#include "bbs/config_reader.h"

#include <gtest/gtest.h>

#include "base/exit_codes.h"
#include "testing/fake_file_system.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

using testing::ConfigRecord;

std::string ChartDirOf(const std::string& record) {
  return ChartDirOfRecord(reinterpret_cast<const unsigned char*>(record.data()));
}

TEST(ChartDirOfRecordTest, TheFieldUpToItsFirstNul) {
  EXPECT_EQ(ChartDirOf(ConfigRecord("C:\\PB\\TXTFILES\\")), "C:\\PB\\TXTFILES\\");
  EXPECT_EQ(ChartDirOf(ConfigRecord("")), "");
  // The length 10 is given because the literal alone would end at its NUL: four characters of
  // path, the NUL, four of junk and one 0xFF byte. Only the four before the NUL may come back.
  EXPECT_EQ(ChartDirOf(ConfigRecord(std::string("TXT\\\0junk\xFF", 10))), "TXT\\");
  const std::string full = std::string(58, 'D') + "   ";  // no NUL: all 61, blanks included
  EXPECT_EQ(ChartDirOf(ConfigRecord(full)), full);
}

TEST(ChartDirOfRecordTest, TheConfigurationOfANewBoardHoldsItsTextFilesPath) {
  EXPECT_EQ(ChartDirOf(testing::NewBoardConfig()), "C:\\PB\\TXTFILES\\");
}

class ReadChartDirTest : public ::testing::Test {
 protected:
  // The chart directory, or why there is none.
  std::string Read() {
    const BoardPaths paths = MakeBoardPaths("/board", [](auto&) { return std::nullopt; });
    const Result<std::string> chart_dir = ReadChartDir("/board", paths, files);
    return chart_dir.ok() ? *chart_dir : "unread: " + chart_dir.reason();
  }
  testing::FakeFileSystem files;
};

TEST_F(ReadChartDirTest, TakesTheLastOfWholeRecords) {
  files.AddFile("/board/CONFIG.PRO", ConfigRecord("ONE\\"));
  EXPECT_EQ(Read(), "ONE\\");
  files.AddFile("/board/CONFIG.PRO", ConfigRecord("ONE\\") + ConfigRecord("TWO\\"));
  EXPECT_EQ(Read(), "TWO\\");
}

TEST_F(ReadChartDirTest, MissingEmptyOrDirectoryGivesNoChartDirAndWhy) {
  EXPECT_EQ(Read(), "unread: /board/config.pro: No such file or directory");
  files.AddFile("/board/config.pro", "");
  EXPECT_EQ(Read(), "unread: /board/config.pro: an empty file");
  // Removed first, so that the directory added next is the one entry left that matches when case
  // is ignored; the message then shows its spelling on the host.
  files.entries.erase("/board/config.pro");
  files.AddDirectory("/board/Config.Pro");
  EXPECT_EQ(Read(), "unread: /board/Config.Pro: not a regular file");
}

TEST_F(ReadChartDirTest, OneByteShortOrLongIsError100) {
  const std::string record = ConfigRecord("TXT\\");
  // With records of 2000 bytes, a file of 1999 leaves a part of 1999 and one of 2001 a part of 1,
  // which also needs the singular "byte".
  const struct {
    std::string bytes;
    const char* detail;
  } cases[] = {
      {record.substr(0, 1999),
       "/board/CONFIG.PRO is 1999 bytes: its last record is cut short, 1999 bytes of 2000"},
      {record + 'x', "/board/CONFIG.PRO is 2001 bytes: its last record is cut short, 1 byte of 2000"},
  };
  for (const auto& c : cases) {
    files.AddFile("/board/CONFIG.PRO", c.bytes);
    // Read() keeps only the reason, so the call is made here to see the error number and the place
    // as well.
    const BoardPaths paths = MakeBoardPaths("/board", [](auto&) { return std::nullopt; });
    const Result<std::string> chart_dir = ReadChartDir("/board", paths, files);
    EXPECT_EQ(chart_dir.status().error_number(), kDiskReadError);
    EXPECT_EQ(chart_dir.status().where(), "ReadChartDir /board\\CONFIG.PRO");
    EXPECT_EQ(chart_dir.reason(), c.detail);
  }
}

}  // namespace
}  // namespace connbar
