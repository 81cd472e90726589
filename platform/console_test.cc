/*
 * Checks the exact bytes both console forms send, and the rules that choose between the forms.
 * Screen collects the output and supplies a clock that moves only when a test moves it, so redraw
 * timing is checked without waiting. The last test runs a table of environment facts through
 * UseTerminalForm and UseColour.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"

namespace connbar {
namespace {

using namespace std::chrono_literals;

// The functions it hands out point back to this object, so it must outlive the console and stay
// where it is. That matters for the terminal console, whose destructor may still write.
struct Screen {
  std::string bytes;
  std::chrono::steady_clock::time_point now{};

  ConsoleOutput Output() {
    return [this](std::string_view piece) {
      bytes += piece;
      // Reports success for each write, so no test using Screen meets the RunError path.
      return true;
    };
  }
  SteadyClock Clock() {
    return [this] { return now; };
  }
};

ConsoleStyle Style(bool colour, bool utf8) {
  ConsoleStyle style;
  style.colour = colour;
  style.utf8 = utf8;
  style.line_end = "\n";
  return style;
}

// The inner scope destroys the console before the comparison, so that the closing reset is among
// the bytes checked.
TEST(TerminalConsoleTest, SequencesForClearColourAndCursor) {
  Screen screen;
  {
    auto console = MakeTerminalConsole(screen.Output(), Style(true, true), screen.Clock());
    console->Clear();
    console->SetColour(kYellow);
    console->Write("A");
    console->SetColour(kYellow, /*blink=*/true);
    console->SetColour(kLightRed);
    console->SetColour(kLightGreen);
    console->SetColour(kLightCyan);
    console->SetColour(kLightMagenta);
    console->SetColour(kWhite);
    // A colour below 8 takes the normal range: 1 maps to 4, giving 30 + 4 = 34.
    console->SetColour(1);
    console->EndLine();
    console->ShowRecordCount(3, true);
  }
  EXPECT_EQ(screen.bytes,
            "\x1B[H\x1B[2J"
            "\x1B[25;93mA"
            "\x1B[5;93m\x1B[25;91m\x1B[25;92m\x1B[25;96m\x1B[25;95m\x1B[25;97m\x1B[25;34m"
            "\n"
            "\x1B[4;27H    3"
            "\x1B[39;25m");  // the terminal's own colour again at the end
}

TEST(TerminalConsoleTest, Cp437TextShowsAsItsGlyphs) {
  Screen utf8, raw;
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // The console dies with the statement, and having set no colour it adds no reset.
  MakeTerminalConsole(utf8.Output(), Style(false, true), utf8.Clock())
      ->Write(std::string("\xC4\xB3\xDB\x01\x1B\x7F\x00 \\", 9));
  MakeTerminalConsole(raw.Output(), Style(false, false), raw.Clock())
      ->Write(std::string("\xC4\x1B[2J\x07\\", 7));
  // The zero byte shows as a space, hence two spaces before the backslash.
  EXPECT_EQ(utf8.bytes, "\u2500\u2502\u2588\u263A\u2190\u2302  \\");
  // Escape and bell become "?", which leaves "[2J" as harmless-looking text instead of a clear
  // command.
  EXPECT_EQ(raw.bytes, "\xC4?[2J?\\");
}

TEST(TerminalConsoleTest, WithoutColourOnlyClearAndCursorRemain) {
  Screen screen;
  {
    auto console = MakeTerminalConsole(screen.Output(), Style(false, true), screen.Clock());
    console->Clear();
    console->SetColour(kYellow, true);
    console->Write("x");
    console->ShowRecordCount(1, false);
  }
  // No reset follows, because SetColour returned before noting that a colour was set.
  EXPECT_EQ(screen.bytes, "\x1B[H\x1B[2Jx\x1B[4;27H    1");
}

TEST(TerminalConsoleTest, RecordCountIsRedrawnAtMost20TimesASecondAndLastAtTheEnd) {
  Screen screen;
  auto console = MakeTerminalConsole(screen.Output(), Style(false, true), screen.Clock());
  console->ShowRecordCount(1024, false);  // the first is drawn at once
  screen.now += 10ms;
  console->ShowRecordCount(2048, false);  // too soon
  // A skipped call doesn't restart the interval: 10 + 45 = 55 ms have passed since 1024 was drawn,
  // so 3072 is due.
  screen.now += 45ms;
  console->ShowRecordCount(3072, false);
  // Only 1 ms after the last drawing, so it is the final flag alone that gets 40000 through.
  screen.now += 1ms;
  console->ShowRecordCount(40000, true);  // the final count always shows
  console->ShowRecordCount(40000, true);  // and is not drawn twice
  EXPECT_EQ(screen.bytes, "\x1B[4;27H 1024\x1B[4;27H 3072\x1B[4;27H40000");
}

TEST(PlainConsoleTest, TextsOnlyAndTheCountOnceAtTheEnd) {
  Screen screen;
  auto console = MakePlainConsole(screen.Output(), Style(true, false));
  console->Clear();
  console->SetColour(kYellow, true);
  console->Write("Analysing x\\BINLOG.PB");
  // An interim count leaves no trace in the plain form.
  console->ShowRecordCount(1024, false);
  console->ShowRecordCount(3, true);
  console->EndLine();
  EXPECT_EQ(screen.bytes, "Analysing x\\BINLOG.PB    3\n");
}

// An output that always fails shows that the false result reaches the caller as an exception with
// its number and place.
TEST(ConsoleTest, AFailedWriteIsError160) {
  auto console = MakePlainConsole([](std::string_view) { return false; }, Style(false, false));
  try {
    console->Write("x");
    // Without this the test would pass silently if Write returned normally.
    ADD_FAILURE() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number, 160);
    EXPECT_EQ(error.where, "console output");
  }
}

TEST(ConsoleFormTest, TerminalConventions) {
  struct Case {
    ConsoleFacts facts;
    bool terminal;
    bool colour;
  };
  const auto facts = [](bool tty, int columns, std::string term) {
    ConsoleFacts f;
    f.stdout_is_terminal = tty;
    f.terminal_columns = columns;
    f.term = std::move(term);
    return f;
  };
  ConsoleFacts no_color = facts(true, 80, "xterm");
  no_color.no_color = "1";
  ConsoleFacts clicolor_off = facts(true, 80, "xterm");
  clicolor_off.clicolor = "0";
  // A pipe has no width and no TERM, so only the forcing variable can give it the terminal form.
  ConsoleFacts forced_pipe = facts(false, 0, "");
  forced_pipe.clicolor_force = "1";
  // Forcing must win over both the missing terminal and TERM=dumb.
  ConsoleFacts force_color = facts(false, 0, "dumb");
  force_color.force_color = "1";
  // NO_COLOR removes the colour but not the terminal form that forcing brought.
  ConsoleFacts forced_no_color = forced_pipe;
  forced_no_color.no_color = "yes";
  ConsoleFacts force_zero = facts(false, 0, "");
  force_zero.force_color = "0";
  const Case cases[] = {
      {facts(true, 80, "xterm"), true, true},
      {facts(true, 0, "xterm"), true, true},
      {facts(true, 200, "xterm-256color"), true, true},
      {facts(true, 79, "xterm"), false, false},
      {facts(true, 80, "dumb"), false, false},
      {facts(false, 0, "xterm"), false, false},
      {no_color, true, false},
      {clicolor_off, true, false},
      {forced_pipe, true, true},
      {force_color, true, true},
      {forced_no_color, true, false},
      {force_zero, false, false},
  };
  // The index in the message tells which row failed, since the rows carry no names.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(UseTerminalForm(cases[i].facts), cases[i].terminal) << "case " << i;
    EXPECT_EQ(UseColour(cases[i].facts), cases[i].colour) << "case " << i;
  }
}

}  // namespace
}  // namespace connbar
