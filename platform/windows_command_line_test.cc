#include "platform/windows_command_line.h"

#include <gtest/gtest.h>

#include "testing/windows_command_lines.h"

namespace connbar {
namespace {

// Each awkward command line and the words CommandLineToArgvW gives for it.
TEST(SplitWindowsCommandLineTest, AsCommandLineToArgvWSplitsIt) {
  for (const testing::CommandLineCase& c : testing::kAwkwardCommandLines) {
    EXPECT_EQ(SplitWindowsCommandLine(c.line), c.words) << testing::Narrow(c.line);
  }
}

}  // namespace
}  // namespace connbar
