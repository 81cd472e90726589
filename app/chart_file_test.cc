#include "app/chart_file.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "testing/fake_file_system.h"

namespace connbar {
namespace {

TEST(WriteChartBytesTest, WritesEveryByteAndPutsTheChartInPlace) {
  testing::FakeFileSystem files;
  files.AddFile("/txt/CONNBAR.ASC", "old");
  const std::string chart(10000, '\xDB');
  WriteChartBytes(*files.CreateChart("/txt/CONNBAR.ASC").file, chart, "WriteAsciiChart CONNBAR.ASC");
  EXPECT_EQ(files.Bytes("/txt/CONNBAR.ASC"), chart);
  EXPECT_EQ(files.writes, 3);  // in blocks of 4096
}

TEST(WriteChartBytesTest, AFailedWriteOrCommitIsError101AndLeavesTheOldChart) {
  for (const int fail_write : {1, 2, 3, 0}) {
    testing::FakeFileSystem files;
    files.AddFile("/txt/CONNBAR.ANS", "old");
    files.fail_write = fail_write;
    files.fail_commit = fail_write == 0;
    try {
      WriteChartBytes(*files.CreateChart("/txt/CONNBAR.ANS").file, std::string(10000, 'x'),
                      "WriteAnsiChart TXT\\CONNBAR.ANS");
      ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), 101);
      EXPECT_EQ(error.where(), "WriteAnsiChart TXT\\CONNBAR.ANS");
    }
    EXPECT_EQ(files.Bytes("/txt/CONNBAR.ANS"), "old");
    EXPECT_EQ(files.log.back(), "discard /txt/CONNBAR.ANS");
  }
}

}  // namespace
}  // namespace connbar
