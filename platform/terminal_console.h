#ifndef CONNBAR_PLATFORM_TERMINAL_CONSOLE_H_
#define CONNBAR_PLATFORM_TERMINAL_CONSOLE_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/console.h"
#include "base/cp437.h"
#include "base/host_text.h"

namespace connbar {

// Where console bytes go; why not when the write failed.
using ConsoleOutput = std::function<Status(std::string_view bytes)>;

struct ConsoleStyle {
  bool colour = true;  // colour sequences wanted (not under NO_COLOR)
  TextEncoding encoding = TextEncoding::kUtf8Glyphs;
  HostEncoding host = HostEncoding::kCp437;  // how the host's own text is encoded
  std::string_view line_end = "\n";
};

// The sequence that gives a terminal its own colour, normal intensity (the
// bright colours are bold on the Linux console) and no blink again;
// the background is never changed.
inline constexpr std::string_view kTerminalColourReset = "\x1B[22;39;25m";

// A terminal: ANSI sequences for clear, colour and cursor placement.
std::unique_ptr<Console> MakeTerminalConsole(ConsoleOutput output, ConsoleStyle style);

// A file or pipe: the same texts with no escape sequences; text is not placed.
std::unique_ptr<Console> MakePlainConsole(ConsoleOutput output, ConsoleStyle style);

// What the environment says about the console stdout leads to.
struct ConsoleFacts {
  bool stdout_is_terminal = false;
  int terminal_columns = 0;    // 0 when unknown
  std::string term;            // TERM
  std::string no_color;        // NO_COLOR
  std::string clicolor;        // CLICOLOR
  std::string clicolor_force;  // CLICOLOR_FORCE
  std::string force_color;     // FORCE_COLOR
};

// Fills in the variables of facts (TERM, NO_COLOR and the rest) from the
// environment; an unset one is empty.
void ReadConsoleVariables(ConsoleFacts& facts,
                          const std::function<std::optional<std::string>(const std::string&)>& lookup);

// Terminal form or plain form, and whether colours are wanted.
bool UseTerminalForm(const ConsoleFacts& facts);
bool UseColour(const ConsoleFacts& facts);

// How a Windows console is drawn: in virtual-terminal mode (Windows 10 and
// later), through the console API where the console refuses that mode (XP,
// 7, 8.1), the terminal form's bytes into a file or pipe (a recording of
// the screen, forced), or the plain form.
enum class WindowsConsoleForm { kVirtualTerminal, kLegacyApi, kRecording, kPlain };

// The form for these facts; enable_virtual_terminal, asked only where the
// terminal form goes to a console, says whether the console took the mode.
WindowsConsoleForm ChooseWindowsConsoleForm(const ConsoleFacts& facts,
                                            const std::function<bool()>& enable_virtual_terminal);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_TERMINAL_CONSOLE_H_
