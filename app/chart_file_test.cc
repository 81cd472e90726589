#include "app/chart_file.h"

#include <gtest/gtest.h>

#include "base/exit_codes.h"
#include "testing/fake_file_system.h"

namespace connbar {
namespace {

TEST(WriteChartBytesTest, WritesEveryByteAndPutsTheChartInPlace) {
  testing::FakeFileSystem files;
  files.AddFile("/txt/CONNBAR.ASC", "old");
  const std::string chart(10000, '\xDB');
  EXPECT_TRUE(WriteChartBytes(**files.CreateChart("/txt/CONNBAR.ASC"), chart,
                              {"WriteAsciiChart CONNBAR.ASC", "/txt/CONNBAR.ASC"})
                  .ok());
  EXPECT_EQ(files.Bytes("/txt/CONNBAR.ASC"), chart);
  EXPECT_EQ(files.writes, 3);  // in blocks of 4096
}

// The error line names the bulletin as the board does, the note the host
// path and the system's own reason.
TEST(WriteChartBytesTest, AFailedWriteOrCommitIsError101WithTheReasonAndLeavesTheOldChart) {
  for (const int fail_write : {1, 2, 3, 0}) {
    testing::FakeFileSystem files;
    files.AddFile("/txt/CONNBAR.ANS", "old");
    files.fail_write = fail_write;
    files.fail_commit = fail_write == 0;
    files.failure_reason = fail_write == 0 ? "File too large" : "No space left on device";
    {
      const Status written = WriteChartBytes(**files.CreateChart("/txt/CONNBAR.ANS"), std::string(10000, 'x'),
                                             {"WriteAnsiChart TXT\\CONNBAR.ANS", "/txt/CONNBAR.ANS"});
      EXPECT_EQ(written.error_number(), kDiskWriteError);
      EXPECT_EQ(written.where(), "WriteAnsiChart TXT\\CONNBAR.ANS");
      EXPECT_EQ(written.reason(), "/txt/CONNBAR.ANS: " + files.failure_reason + "; the old bulletin is kept");
    }
    EXPECT_EQ(files.Bytes("/txt/CONNBAR.ANS"), "old");
    EXPECT_EQ(files.log.back(), "discard /txt/CONNBAR.ANS");
  }
}

}  // namespace
}  // namespace connbar
