/*
 * Runs WriteChartBytes against a memory sink that records what it receives and can be told to
 * fail.
 */
#include "chart/chart_file.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

TEST(WriteChartBytesTest, WritesEveryByteAndCloses) {
  testing::MemorySinkState state;
  ByteSink sink = testing::MemorySink(state);
  const std::string chart(10000, '\xDB');
  WriteChartBytes(sink, chart, "WriteAsciiChart CONNBAR.ASC");
  EXPECT_EQ(state.written, chart);
  EXPECT_TRUE(state.closed);
}

TEST(WriteChartBytesTest, AFailedWriteOrCloseIsError101) {
  struct Case {
    // The number of the write that fails, counted from 1; 0 lets them succeed.
    int fail_write;
    bool fail_close;
    std::size_t bytes_kept;  // what reached the file before the failure
  };
  // 10000 bytes take three writes, so a failure at the third leaves two blocks of 4096, and a
  // failed close leaves the whole text.
  const Case cases[] = {{1, false, 0}, {2, false, 4096}, {3, false, 8192}, {0, true, 10000}};
  for (const Case& c : cases) {
    testing::MemorySinkState state;
    ByteSink sink = testing::MemorySink(state, c.fail_write, c.fail_close);
    try {
      WriteChartBytes(sink, std::string(10000, 'x'), "WriteAnsiChart TXT\\CONNBAR.ANS");
      // Reached only if nothing was thrown.
      ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, 101);
      EXPECT_EQ(error.where, "WriteAnsiChart TXT\\CONNBAR.ANS");
    }
    EXPECT_EQ(state.written.size(), c.bytes_kept);
  }
}

}  // namespace
}  // namespace connbar
