// The two forms of the console, over any output: the terminal form with ANSI
// sequences and the plain form for files and pipes.

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/run_error.h"
#include "stats/number_text.h"

namespace connbar {
namespace {

// The ANSI foreground colour of each PC colour number 0-7; 8-15 are their bright forms.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// 50 ms between redraws gives at most 20 a second.
constexpr auto kCountRedrawInterval = std::chrono::milliseconds(50);

// Bytes to the output, text encoded as the style asks; shared by both forms.
struct ConsoleWriter {
  // Returns false on a failed write; Put turns that into the RunError callers see.
  ConsoleOutput output;
  ConsoleStyle style;

  void Put(std::string_view bytes) const {
    if (!output(bytes)) throw RunError{kDeviceWriteFault, "console output"};
  }
  void Text(std::string_view text) const {
    Put(style.utf8 ? Cp437ToUtf8(text) : Cp437ToSafeBytes(text));
  }
};

// Keeps what it last drew and when, so that a fast scan doesn't flood the terminal with counts.
class TerminalConsole final : public Console {
 public:
  TerminalConsole(ConsoleWriter writer, SteadyClock clock)
      : writer_(std::move(writer)), clock_(std::move(clock)) {}

  // Leaves the terminal in its own colour; the background was never changed.
  ~TerminalConsole() override {
    // Calls output directly and ignores the result, because Put throws and an exception leaving a
    // destructor would end the program. Nothing is sent if no colour was ever set.
    if (coloured_) writer_.output("\x1B[39;25m");
  }

  void Clear() override { writer_.Put("\x1B[H\x1B[2J"); }
  void Write(std::string_view text) override { writer_.Text(text); }
  void EndLine() override { writer_.Put(writer_.style.line_end); }

  void SetColour(int colour, bool blink) override {
    if (!writer_.style.colour) return;
    // The low three bits choose the hue and 8 or more the bright range: yellow, 14, gives 14 & 7 =
    // 6, kAnsiOfPc[6] = 3, and so 90 + 3 = 93.
    const int ansi = (colour >= 8 ? 90 : 30) + kAnsiOfPc[colour & 7];
    // Blink is switched on or off each time, since a terminal would otherwise carry it over from
    // the previous colour.
    writer_.Put(std::string("\x1B[") + (blink ? "5;" : "25;") + std::to_string(ansi) + "m");
    coloured_ = true;
  }

  void ShowRecordCount(std::int64_t records, bool final) override {
    const auto now = clock_();
    // The first count is drawn at once. After that a final count is skipped only when the same
    // number is already shown, and any other count only when it comes within the interval.
    if (drawn_ && (final ? records == shown_ : now - last_drawn_ < kCountRedrawInterval)) return;
    // ANSI positions count from 1, row first. The fixed width of 5 lets a new count overwrite the
    // old one.
    writer_.Put("\x1B[4;27H" + RightAligned(records, 5));
    drawn_ = true;
    shown_ = records;
    last_drawn_ = now;
  }

 private:
  ConsoleWriter writer_;
  SteadyClock clock_;
  bool coloured_ = false;
  bool drawn_ = false;
  std::int64_t shown_ = 0;
  std::chrono::steady_clock::time_point last_drawn_;
};

// Drops clearing and colours, and needs no clock because interim counts are not written.
class PlainConsole final : public Console {
 public:
  explicit PlainConsole(ConsoleWriter writer) : writer_(std::move(writer)) {}

  void Clear() override {}
  void SetColour(int, bool) override {}
  void Write(std::string_view text) override { writer_.Text(text); }
  void EndLine() override { writer_.Put(writer_.style.line_end); }
  void ShowRecordCount(std::int64_t records, bool final) override {
    if (final) writer_.Put(RightAligned(records, 5));
  }

 private:
  ConsoleWriter writer_;
};

}  // namespace

std::unique_ptr<Console> MakeTerminalConsole(ConsoleOutput output, ConsoleStyle style,
                                             SteadyClock clock) {
  return std::make_unique<TerminalConsole>(ConsoleWriter{std::move(output), style}, std::move(clock));
}

std::unique_ptr<Console> MakePlainConsole(ConsoleOutput output, ConsoleStyle style) {
  return std::make_unique<PlainConsole>(ConsoleWriter{std::move(output), style});
}

namespace {

// "0" counts as not set, so CLICOLOR_FORCE=0 forces nothing.
bool IsSet(const std::string& value) { return !value.empty() && value != "0"; }

bool ColourForced(const ConsoleFacts& facts) {
  return IsSet(facts.clicolor_force) || IsSet(facts.force_color);
}

}  // namespace

bool UseTerminalForm(const ConsoleFacts& facts) {
  // Forcing comes before the terminal checks, so it gives escape sequences even in a pipe or with
  // TERM=dumb.
  if (ColourForced(facts)) return true;
  if (!facts.stdout_is_terminal || facts.term == "dumb") return false;
  // An unknown width, 0, is accepted; a known one must reach 80 columns.
  return facts.terminal_columns == 0 || facts.terminal_columns >= 80;
}

bool UseColour(const ConsoleFacts& facts) {
  // Any non-empty NO_COLOR, even "0", turns colour off and outranks forcing, while the terminal
  // form stays.
  if (!UseTerminalForm(facts) || !facts.no_color.empty()) return false;
  return ColourForced(facts) || facts.clicolor != "0";
}

}  // namespace connbar
