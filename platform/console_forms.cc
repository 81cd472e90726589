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

constexpr auto kCountRedrawInterval = std::chrono::milliseconds(50);

std::string EncodeText(std::string_view text, bool utf8) {
  return utf8 ? Cp437ToUtf8(text) : Cp437ToSafeBytes(text);
}

class ConsoleBase : public Console {
 public:
  ConsoleBase(ConsoleOutput output, ConsoleStyle style)
      : output_(std::move(output)), style_(std::move(style)) {}

  void Write(std::string_view text) override { Put(EncodeText(text, style_.utf8)); }
  void EndLine() override { Put(style_.line_end); }

 protected:
  void Put(std::string_view bytes) {
    if (!output_(bytes)) throw RunError{kDeviceWriteFault, "console output"};
  }

  ConsoleOutput output_;
  ConsoleStyle style_;
};

class TerminalConsole final : public ConsoleBase {
 public:
  TerminalConsole(ConsoleOutput output, ConsoleStyle style, SteadyClock clock)
      : ConsoleBase(std::move(output), std::move(style)), clock_(std::move(clock)) {}

  // Leaves the terminal in its own colour; the background was never changed.
  ~TerminalConsole() override {
    if (style_.colour && coloured_) output_("\x1B[39;25m");
  }

  void Clear() override { Put("\x1B[H\x1B[2J"); }

  void SetColour(int colour, bool blink) override {
    if (!style_.colour) return;
    const int ansi = (colour >= 8 ? 90 : 30) + kAnsiOfPc[colour & 7];
    Put(std::string("\x1B[") + (blink ? "5;" : "25;") + std::to_string(ansi) + "m");
    coloured_ = true;
  }

  void ShowRecordCount(std::int64_t records, bool final) override {
    const auto now = clock_();
    if (drawn_ && (final ? records == shown_ : now - last_drawn_ < kCountRedrawInterval)) return;
    Put("\x1B[4;27H" + RightAligned(records, 5));
    drawn_ = true;
    shown_ = records;
    last_drawn_ = now;
  }

 private:
  SteadyClock clock_;
  bool coloured_ = false;
  bool drawn_ = false;
  std::int64_t shown_ = 0;
  std::chrono::steady_clock::time_point last_drawn_;
};

class PlainConsole final : public ConsoleBase {
 public:
  using ConsoleBase::ConsoleBase;

  void Clear() override {}
  void SetColour(int, bool) override {}
  void ShowRecordCount(std::int64_t records, bool final) override {
    if (final) Put(RightAligned(records, 5));
  }
};

}  // namespace

std::unique_ptr<Console> MakeTerminalConsole(ConsoleOutput output, ConsoleStyle style,
                                             SteadyClock clock) {
  return std::make_unique<TerminalConsole>(std::move(output), std::move(style), std::move(clock));
}

std::unique_ptr<Console> MakePlainConsole(ConsoleOutput output, ConsoleStyle style) {
  return std::make_unique<PlainConsole>(std::move(output), std::move(style));
}

namespace {

bool IsSet(const std::string& value) { return !value.empty() && value != "0"; }

bool ColourForced(const ConsoleFacts& facts) {
  return IsSet(facts.clicolor_force) || IsSet(facts.force_color);
}

}  // namespace

bool UseTerminalForm(const ConsoleFacts& facts) {
  if (ColourForced(facts)) return true;
  if (!facts.stdout_is_terminal || facts.term == "dumb") return false;
  return facts.terminal_columns == 0 || facts.terminal_columns >= 80;
}

bool UseColour(const ConsoleFacts& facts) {
  if (!UseTerminalForm(facts) || !facts.no_color.empty()) return false;
  return ColourForced(facts) || facts.clicolor != "0";
}

}  // namespace connbar
