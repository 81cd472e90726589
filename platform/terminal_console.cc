// The two forms of the console, over any output: the terminal form with ANSI
// sequences and the plain form for files and pipes.

#include "platform/terminal_console.h"

#include <string>

namespace connbar {
namespace {

// The ANSI foreground colour of each PC colour number 0-7; 8-15 are their bright forms.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Bytes to the output, every text through the gate; shared by both forms.
// A row goes out in one write when it ends, or when something is placed on
// the screen (the record count) and must show at once.
struct ConsoleWriter {
  ConsoleOutput output;
  ConsoleStyle style;
  std::string pending;

  void Put(std::string_view bytes) { pending += bytes; }
  void Text(std::string_view text) { pending += TerminalText(text, style.encoding); }
  void HostText(std::string_view text) { pending += HostTerminalText(text, style.host, style.encoding); }
  Status Flush() {
    if (pending.empty()) return Status::Ok();
    const std::string bytes = std::move(pending);
    pending.clear();
    return output(bytes);
  }
};

// A console over a writer: after its first failed write it writes no more.
// It knows whether text stands on the row since its last line end, so that
// a run that stops ends that row before its error line.
class WrittenConsole : public Console {
 public:
  void Write(std::string_view text) override { Text(text); }
  void WriteHost(std::string_view text) override {
    writer_.HostText(text);
    row_open_ = row_open_ || !text.empty();
  }
  void EndLine() override {
    writer_.Put(writer_.style.line_end);
    row_open_ = false;
    Flush();
  }

 protected:
  explicit WrittenConsole(ConsoleWriter writer) : writer_(std::move(writer)) {}

  void Text(std::string_view text) {
    writer_.Text(text);
    row_open_ = row_open_ || !text.empty();
  }
  // The open row's line end, queued; nothing when no row is open.
  void EndOpenRow() {
    if (row_open_) writer_.Put(writer_.style.line_end);
    row_open_ = false;
  }
  void ForgetRow() { row_open_ = false; }

  void Flush() {
    if (!status().ok()) {
      writer_.pending.clear();
      return;
    }
    Fail(writer_.Flush());
  }

  ConsoleWriter writer_;

 private:
  bool row_open_ = false;
};

class TerminalConsole final : public WrittenConsole {
 public:
  explicit TerminalConsole(ConsoleWriter writer) : WrittenConsole(std::move(writer)) {}

  // A run that stopped early still leaves the terminal in its own colour.
  ~TerminalConsole() override { GiveBack(/*end_row=*/false); }

  void Clear() override {
    writer_.Put("\x1B[H\x1B[2J");
    ForgetRow();
  }

  bool PlacesText() const override { return true; }
  void WriteAt(ScreenPosition position, std::string_view text) override {
    writer_.Put("\x1B[" + std::to_string(position.row) + ";" + std::to_string(position.column) + "H");
    Text(text);
    Flush();
  }
  void MarkPlace() override {
    writer_.Put(
        "\x1B"
        "7");
  }
  void WriteAtMark(std::string_view text) override {
    writer_.Put(
        "\x1B"
        "8");
    Text(text);
    Flush();
  }

  void Finish() override {
    if (coloured_) writer_.Put(kTerminalColourReset);
    coloured_ = false;
    Flush();
  }

  void Abandon() override { GiveBack(/*end_row=*/true); }

 private:
  void GiveBack(bool end_row) {
    end_row ? EndOpenRow() : ForgetRow();
    if (coloured_) writer_.Put(kTerminalColourReset);
    coloured_ = false;
    Flush();
  }

  void ApplyColour(Colour colour, Blink blink) override {
    if (!writer_.style.colour) return;
    const int pc = static_cast<int>(colour);
    const int ansi = (pc >= 8 ? 90 : 30) + kAnsiOfPc[pc & 7];
    coloured_ = true;
    writer_.Put(std::string("\x1B[") + (blink == Blink::kOn ? "5;" : "25;") + std::to_string(ansi) + "m");
  }

  bool coloured_ = false;
};

class PlainConsole final : public WrittenConsole {
 public:
  explicit PlainConsole(ConsoleWriter writer) : WrittenConsole(std::move(writer)) {}
  ~PlainConsole() override { Flush(); }

  void Clear() override {}
  bool PlacesText() const override { return false; }
  void WriteAt(ScreenPosition, std::string_view) override {}
  void MarkPlace() override {}
  void WriteAtMark(std::string_view) override {}
  void Finish() override { Flush(); }
  // What the row holds so far, and its end: where stdout and stderr meet
  // (cron's mail, a journal), the error line then starts a row of its own.
  void Abandon() override {
    EndOpenRow();
    Flush();
  }

 private:
  void ApplyColour(Colour, Blink) override {}
};

bool IsSet(const std::string& value) { return !value.empty() && value != "0"; }

bool ColourForced(const ConsoleFacts& facts) {
  return IsSet(facts.clicolor_force) || IsSet(facts.force_color);
}

}  // namespace

std::unique_ptr<Console> MakeTerminalConsole(ConsoleOutput output, ConsoleStyle style) {
  return std::make_unique<TerminalConsole>(ConsoleWriter{std::move(output), style, {}});
}

std::unique_ptr<Console> MakePlainConsole(ConsoleOutput output, ConsoleStyle style) {
  return std::make_unique<PlainConsole>(ConsoleWriter{std::move(output), style, {}});
}

void ReadConsoleVariables(ConsoleFacts& facts,
                          const std::function<std::optional<std::string>(const std::string&)>& lookup) {
  const auto variable = [&](const char* name) { return lookup(name).value_or(""); };
  facts.term = variable("TERM");
  facts.no_color = variable("NO_COLOR");
  facts.clicolor = variable("CLICOLOR");
  facts.clicolor_force = variable("CLICOLOR_FORCE");
  facts.force_color = variable("FORCE_COLOR");
}

bool UseTerminalForm(const ConsoleFacts& facts) {
  if (ColourForced(facts)) return true;
  if (!facts.stdout_is_terminal || facts.term == "dumb") return false;
  return facts.terminal_columns == 0 || facts.terminal_columns >= 80;
}

WindowsConsoleForm ChooseWindowsConsoleForm(const ConsoleFacts& facts,
                                            const std::function<bool()>& enable_virtual_terminal) {
  if (!UseTerminalForm(facts)) return WindowsConsoleForm::kPlain;
  if (!facts.stdout_is_terminal) return WindowsConsoleForm::kRecording;
  return enable_virtual_terminal() ? WindowsConsoleForm::kVirtualTerminal : WindowsConsoleForm::kLegacyApi;
}

bool UseColour(const ConsoleFacts& facts) {
  if (!UseTerminalForm(facts) || !facts.no_color.empty()) return false;
  return ColourForced(facts) || facts.clicolor != "0";
}

}  // namespace connbar
