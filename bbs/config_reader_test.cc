/*
 * Checks the reading of the chart directory, first from single records in memory, then from whole
 * files on a fake file system. The file tests go through Read, which turns each outcome into a
 * short text, or through ReadAll where the details of a failure matter.
 */
#include "bbs/config_reader.h"

#include <gtest/gtest.h>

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
  // The length is given because a string made from the bare literal would end at the NUL: four
  // bytes of text, the NUL, four of junk and one 0xFF make 10.
  EXPECT_EQ(ChartDirOf(ConfigRecord(std::string("TXT\\\0junk\xFF", 10))), "TXT\\");
  const std::string full = std::string(58, 'D') + "   ";  // no NUL: all 61, blanks included
  EXPECT_EQ(ChartDirOf(ConfigRecord(full)), full);
}

TEST(ChartDirOfRecordTest, TheConfigurationOfANewBoardHoldsItsTextFilesPath) {
  EXPECT_EQ(ChartDirOf(testing::NewBoardConfig()), "C:\\PB\\TXTFILES\\");
}

class ReadChartDirTest : public ::testing::Test {
 protected:
  BoardFileRead<std::string> ReadAll() {
    BoardPaths paths = MakeBoardPaths("/board", DriveMappings{});
    return ReadChartDir("/board", paths, files, testing::RecordedPause(files));
  }
  // The chart directory, or the kind of why there is none.
  std::string Read() {
    const BoardFileRead<std::string> config = ReadAll();
    if (const auto* chart_dir = std::get_if<std::string>(&config)) return *chart_dir;
    const BoardFileFailure& failure = std::get<BoardFileFailure>(config);
    if (const auto* not_opened = std::get_if<NotOpened>(&failure))
      return "unopened: " + std::to_string(static_cast<int>(not_opened->failure.kind()));
    if (std::get<NotReadWhole>(failure).read.ending == RecordFileRead::Ending::kEmpty) return "empty";
    return "unread";
  }
  testing::FakeFileSystem files;
};

TEST_F(ReadChartDirTest, TakesTheLastOfWholeRecords) {
  files.AddFile("/board/CONFIG.PRO", ConfigRecord("ONE\\"));
  EXPECT_EQ(Read(), "ONE\\");
  files.AddFile("/board/CONFIG.PRO", ConfigRecord("ONE\\") + ConfigRecord("TWO\\"));
  EXPECT_EQ(Read(), "TWO\\");
}

TEST_F(ReadChartDirTest, MissingOrDirectoryIsNotOpenedAndEmptyIsNotRead) {
  const auto unopened = [](StatusKind kind) { return "unopened: " + std::to_string(static_cast<int>(kind)); };
  EXPECT_EQ(Read(), unopened(StatusKind::kNotFound));
  files.AddFile("/board/config.pro", "");
  EXPECT_EQ(Read(), "empty");
  // The empty file has to go first: its spelling matches the name asked for exactly and would be
  // taken before Config.Pro.
  files.entries.erase("/board/config.pro");
  files.AddDirectory("/board/Config.Pro");
  EXPECT_EQ(Read(), unopened(StatusKind::kNotRegular));
}

TEST_F(ReadChartDirTest, OneByteShortOrLongIsCutShort) {
  const std::string record = ConfigRecord("TXT\\");
  // 1999 bytes hold no whole record, and 2001 hold one with a byte left over. Even the second
  // gives no chart directory.
  for (const std::string& bytes : {record.substr(0, 1999), record + 'x'}) {
    files.AddFile("/board/CONFIG.PRO", bytes);
    const BoardFileRead<std::string> config = ReadAll();
    const NotReadWhole& unread = std::get<NotReadWhole>(std::get<BoardFileFailure>(config));
    // The path reported has the spelling found in the folder, not the config.pro that was asked
    // for.
    EXPECT_EQ(unread.host_path, "/board/CONFIG.PRO");
    EXPECT_EQ(unread.read.ending, RecordFileRead::Ending::kCutShort);
    EXPECT_EQ(unread.read.size, bytes.size());
    EXPECT_EQ(unread.read.record_size, kConfigRecordSize);
  }
}

}  // namespace
}  // namespace connbar
