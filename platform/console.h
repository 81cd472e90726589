#ifndef CONNBAR_PLATFORM_CONSOLE_H_
#define CONNBAR_PLATFORM_CONSOLE_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace connbar {

// The PC console's text colours by number.
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

// The console the run reports on. Text is code page 437; a piece of text
// either ends its row with EndLine or is continued by the next piece. A
// failed write raises RunError(kDeviceWriteFault).
class Console {
 public:
  virtual ~Console() = default;

  virtual void Clear() = 0;
  // Sets the foreground colour and the blink attribute, never the background.
  virtual void SetColour(int colour, bool blink = false) = 0;
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
  // The number of log records read so far, right-aligned in 5 at row 4,
  // column 27. Called as the scan goes on and once more, final, at its end.
  virtual void ShowRecordCount(std::int64_t records, bool final) = 0;
};

// Where console bytes go; returns false when the write failed.
using ConsoleOutput = std::function<bool(std::string_view bytes)>;

struct ConsoleStyle {
  bool colour = true;        // colour sequences wanted (not under NO_COLOR)
  bool utf8 = true;          // show CP437 as its Unicode glyphs
  std::string_view line_end = "\n";
};

using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

// A terminal: ANSI sequences for clear, colour and cursor placement; the
// record count redrawn at most 20 times a second and once at the end.
std::unique_ptr<Console> MakeTerminalConsole(ConsoleOutput output, ConsoleStyle style,
                                             SteadyClock clock);

// A file or pipe: the same texts with no escape sequences; the record count
// written once, after the Analysing text, when the scan ends.
std::unique_ptr<Console> MakePlainConsole(ConsoleOutput output, ConsoleStyle style);

// What the environment says about the console stdout leads to.
struct ConsoleFacts {
  bool stdout_is_terminal = false;
  int terminal_columns = 0;  // 0 when unknown
  std::string term;          // TERM
  std::string no_color;      // NO_COLOR
  std::string clicolor;      // CLICOLOR
  std::string clicolor_force;  // CLICOLOR_FORCE
  std::string force_color;     // FORCE_COLOR
  bool utf8_locale = false;
};

// Terminal form or plain form, and whether colours are wanted.
bool UseTerminalForm(const ConsoleFacts& facts);
bool UseColour(const ConsoleFacts& facts);

// The console on the process's standard output, in the form its facts call for.
std::unique_ptr<Console> OpenStandardConsole();

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_CONSOLE_H_
