// The command-line split of connbar.exe against CommandLineToArgvW itself,
// under wine: the same words for every awkward line.

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <gtest/gtest.h>

#include "platform/windows_command_line.h"
#include "testing/windows_command_lines.h"

namespace connbar {
namespace {

std::vector<std::wstring> SystemSplit(const std::wstring& line) {
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::wstring> split;
  for (int i = 1; words && i < count; ++i) split.emplace_back(words[i]);
  ::LocalFree(words);
  return split;
}

TEST(SplitWindowsCommandLineTest, TheSameWordsAsCommandLineToArgvW) {
  for (const testing::CommandLineCase& c : testing::kAwkwardCommandLines) {
    EXPECT_EQ(SplitWindowsCommandLine(c.line), SystemSplit(c.line)) << testing::Narrow(c.line);
  }
}

}  // namespace
}  // namespace connbar
