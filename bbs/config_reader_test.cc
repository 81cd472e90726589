#include "bbs/config_reader.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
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
  EXPECT_EQ(ChartDirOf(ConfigRecord(std::string("TXT\\\0junk\xFF", 10))), "TXT\\");
  const std::string full = std::string(58, 'D') + "   ";  // no NUL: all 61, blanks included
  EXPECT_EQ(ChartDirOf(ConfigRecord(full)), full);
}

TEST(ChartDirOfRecordTest, TheShippedConfigurationHoldsItsTextFilesPath) {
  const std::string record = testing::ReadFile(CONNBAR_SOURCE_DIR "/../shared/fixtures/CONFIG.PRO");
  EXPECT_EQ(ChartDirOf(record), "C:\\PB\\TXTFILES\\");
}

class ReadChartDirTest : public ::testing::Test {
 protected:
  std::string Read() {
    const PathContext paths = MakePathContext(board.path().string(), [](auto&) { return std::nullopt; });
    return ReadChartDir(board.path().string(), paths);
  }
  testing::TempDir board;
};

TEST_F(ReadChartDirTest, TakesTheLastOfWholeRecords) {
  testing::WriteFile(board / "CONFIG.PRO", ConfigRecord("ONE\\"));
  EXPECT_EQ(Read(), "ONE\\");
  testing::WriteFile(board / "CONFIG.PRO", ConfigRecord("ONE\\") + ConfigRecord("TWO\\"));
  EXPECT_EQ(Read(), "TWO\\");
}

TEST_F(ReadChartDirTest, MissingEmptyOrDirectoryGivesAnEmptyChartDir) {
  EXPECT_EQ(Read(), "");
  testing::WriteFile(board / "config.pro", "");
  EXPECT_EQ(Read(), "");
  std::filesystem::remove(board / "config.pro");
  std::filesystem::create_directory(board / "Config.Pro");
  EXPECT_EQ(Read(), "");
}

TEST_F(ReadChartDirTest, OneByteShortOrLongIsError100) {
  const std::string record = ConfigRecord("TXT\\");
  for (const std::string& bytes : {record.substr(0, 1999), record + 'x', record + record.substr(0, 1)}) {
    testing::WriteFile(board / "CONFIG.PRO", bytes);
    try {
      Read();
      ADD_FAILURE() << bytes.size() << " bytes read without an error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, 100);
      EXPECT_EQ(error.where, "ReadChartDir " + board.path().string() + "\\config.pro");
    }
  }
}

}  // namespace
}  // namespace connbar
