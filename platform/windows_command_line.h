#ifndef CONNBAR_PLATFORM_WINDOWS_COMMAND_LINE_H_
#define CONNBAR_PLATFORM_WINDOWS_COMMAND_LINE_H_

#include <string>
#include <string_view>
#include <vector>

namespace connbar {

// The words of a Windows command line after the program's name, split by
// the rules CommandLineToArgvW follows, without loading the library it is
// in (SHELL32, which would cost half of a short run): the name ends at the
// first blank, or is quoted with no escape; then blanks outside quotes part
// the words, 2n backslashes before a quote are n backslashes and the quote
// opens or closes, 2n+1 are n and a literal quote, other backslashes are
// themselves, and a third quote in a row is a literal one.
std::vector<std::wstring> SplitWindowsCommandLine(std::wstring_view line);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_WINDOWS_COMMAND_LINE_H_
