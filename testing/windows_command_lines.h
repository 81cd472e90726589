#ifndef CONNBAR_TESTING_WINDOWS_COMMAND_LINES_H_
#define CONNBAR_TESTING_WINDOWS_COMMAND_LINES_H_

// Awkward Windows command lines and their words as CommandLineToArgvW
// splits them, worked out by hand from its rules; under wine the test of
// the Windows build checks each against the real function as well.

#include <string>
#include <vector>

namespace connbar::testing {

struct CommandLineCase {
  std::wstring line;
  std::vector<std::wstring> words;  // after the program's name
};

inline const std::vector<CommandLineCase> kAwkwardCommandLines = {
    {L"connbar.exe", {}},
    {L"connbar.exe   ", {}},
    {L"connbar.exe ALL", {L"ALL"}},
    {L"connbar.exe\t9600  14400\t", {L"9600", L"14400"}},
    {L"\"C:\\Program Files\\connbar.exe\" FOUND", {L"FOUND"}},
    {L"\"C:\\odd\\\"name FOUND", {L"name", L"FOUND"}},  // the name's quotes know no escape
    {L"c.exe \"two words\" x", {L"two words", L"x"}},
    {L"c.exe a\"b c\"d", {L"ab cd"}},
    {L"c.exe \"\"", {L""}},
    {L"c.exe \"\" \"\" x", {L"", L"", L"x"}},
    {L"c.exe \\\"quoted\\\"", {L"\"quoted\""}},
    {L"c.exe a\\\\\"b c\"", {L"a\\b c"}},        // two backslashes and a quote: one, and the quote opens
    {L"c.exe a\\\\\\\"b", {L"a\\\"b"}},          // three: one and a literal quote
    {L"c.exe C:\\PB\\ x", {L"C:\\PB\\", L"x"}},  // trailing backslashes are themselves
    {L"c.exe \"C:\\PB\\\\\" x", {L"C:\\PB\\", L"x"}},
    {L"c.exe \"a\"\"b\"", {L"a\"b"}},  // a third quote in a row is a literal one
    {L"c.exe \"a\"\"\"b\"", {L"a\"b"}},
    {L"c.exe \"unclosed words", {L"unclosed words"}},
    {L"c.exe caf\u00e9 \u00fcber", {L"caf\u00e9", L"\u00fcber"}},
};

// A wide text as ASCII for a failure message, "?" for the rest.
inline std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (const wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_WINDOWS_COMMAND_LINES_H_
