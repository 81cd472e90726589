/*
 * Checks the exact bytes the terminal and plain consoles put out, and the rules that choose a form
 * and colour. The consoles write to a fake output: Screen gathers what goes out, while
 * FailingOutput counts writes and fails on demand. A console queues its text until a row ends,
 * something is placed or the run finishes, so the tests reach such a point, or destroy the
 * console, before comparing bytes. The form tests pass in hand-made facts and need no real
 * terminal.
 */
#include "platform/terminal_console.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

struct Screen {
  std::string bytes;

  // The returned function holds a pointer to this Screen, so the Screen must outlive the console,
  // whose destructor may still write. Declaring the Screen first ensures that.
  ConsoleOutput Output() {
    return [this](std::string_view piece) {
      bytes += piece;
      return Status::Ok();
    };
  }
};

ConsoleStyle Style(bool colour, bool utf8) {
  ConsoleStyle style;
  style.colour = colour;
  style.encoding = utf8 ? TextEncoding::kUtf8Glyphs : TextEncoding::kCp437Bytes;
  style.line_end = "\n";
  return style;
}

TEST(TerminalConsoleTest, SequencesForClearColourAndCursor) {
  Screen screen;
  {
    // The inner block destroys the console before the bytes are compared, so a second colour reset
    // from its destructor would show up.
    auto console = MakeTerminalConsole(screen.Output(), Style(true, true));
    console->Clear();
    // Yellow is PC colour 14: a bright one, so 90, plus entry 14 & 7 = 6 of the colour table,
    // which is 3, gives 93. The 25 before it turns blink off.
    console->SetColour(Colour::kYellow);
    console->Write("A");
    console->SetColour(Colour::kYellow, Blink::kOn);
    console->SetColour(Colour::kLightRed);
    console->SetColour(Colour::kLightGreen);
    console->SetColour(Colour::kLightCyan);
    console->SetColour(Colour::kLightMagenta);
    console->SetColour(Colour::kWhite);
    console->EndLine();
    console->WriteAt({4, 27}, "    3");
    console->MarkPlace();
    console->WriteAtMark(" 12");
    console->Finish();
  }
  EXPECT_EQ(screen.bytes,
            "\x1B[H\x1B[2J"
            "\x1B[25;93mA"
            "\x1B[5;93m\x1B[25;91m\x1B[25;92m\x1B[25;96m\x1B[25;95m\x1B[25;97m"
            "\n"
            "\x1B[4;27H    3"
            "\x1B"
            "7\x1B"
            "8 12"
            "\x1B[22;39;25m");  // the terminal's own colour again at the end, and once only
}

TEST(TerminalConsoleTest, AStoppedRunStillGivesTheColourBack) {
  Screen screen;
  // The temporary console dies at the end of this statement without Finish, so both the queued
  // colour and the reset go out from its destructor.
  MakeTerminalConsole(screen.Output(), Style(true, true))->SetColour(Colour::kYellow, Blink::kOn);
  EXPECT_EQ(screen.bytes, "\x1B[5;93m\x1B[22;39;25m");
}

// The error line that follows on the same terminal starts a row of its own.
TEST(TerminalConsoleTest, AStoppedRunEndsItsOpenRow) {
  Screen open_row, ended_row;
  auto console = MakeTerminalConsole(open_row.Output(), Style(true, true));
  console->SetColour(Colour::kYellow);
  console->Write("Analysing x");
  // Abandon queues the line end before the reset and flushes at once, so the bytes can be compared
  // while the console is still alive.
  console->Abandon();
  EXPECT_EQ(open_row.bytes, "\x1B[25;93mAnalysing x\n\x1B[22;39;25m");
  auto other = MakeTerminalConsole(ended_row.Output(), Style(false, true));
  other->Write("done");
  other->EndLine();
  // EndLine has closed the row and no colour was ever applied, so Abandon has nothing to add,
  // neither a second line end nor a reset.
  other->Abandon();
  EXPECT_EQ(ended_row.bytes, "done\n");
}

TEST(TerminalConsoleTest, TextFromOutsidePassesTheGate) {
  Screen utf8, raw;
  // As UTF-8, each control byte becomes the glyph code page 437 shows for it: 1B an arrow, 07 a
  // bullet, 9B a cent sign. No escape sequence in the text survives.
  MakeTerminalConsole(utf8.Output(), Style(false, true))->Write("\xC4\x1B]0;x\x07\x9B");
  // As raw bytes, C4 passes unchanged but 1B and 9B become question marks, since many terminals
  // take 9B alone as the start of a sequence. The console's own cursor sequence does not go
  // through the gate.
  MakeTerminalConsole(raw.Output(), Style(false, false))->WriteAt({4, 27}, "\xC4\x1B[2J\x9B");
  EXPECT_EQ(utf8.bytes, "\u2500\u2190]0;x\u2022\u00A2");
  EXPECT_EQ(raw.bytes, "\x1B[4;27H\xC4?[2J?");
}

TEST(TerminalConsoleTest, WithoutColourOnlyClearAndCursorRemain) {
  Screen screen;
  {
    auto console = MakeTerminalConsole(screen.Output(), Style(false, true));
    console->Clear();
    // With colour off, ApplyColour returns before it notes that a colour was set, so Finish sends
    // no reset either.
    console->SetColour(Colour::kYellow, Blink::kOn);
    console->Write("x");
    console->Finish();
  }
  EXPECT_EQ(screen.bytes, "\x1B[H\x1B[2Jx");
}

TEST(PlainConsoleTest, TextsOnlyAndNothingPlaced) {
  Screen screen;
  // Colour is asked for on purpose: the plain form must ignore it.
  auto console = MakePlainConsole(screen.Output(), Style(true, false));
  EXPECT_FALSE(console->PlacesText());
  console->Clear();
  console->SetColour(Colour::kYellow, Blink::kOn);
  console->Write("Analysing x\\BINLOG.PB\x1B");
  console->WriteAt({4, 27}, "    3");
  console->MarkPlace();
  console->WriteAtMark("    3");
  console->EndLine();
  console->Finish();
  EXPECT_EQ(screen.bytes, "Analysing x\\BINLOG.PB?\n");
}

// Both parameters are captured by reference, so a test can make writes fail after the console is
// built. The caller's variables must outlive the console.
ConsoleOutput FailingOutput(const bool& fail, int& writes) {
  return [&](std::string_view) {
    ++writes;
    return fail ? Status::Failure(StatusKind::kIo, "Broken pipe") : Status::Ok();
  };
}

TEST(ConsoleTest, AFailedLastColourResetIsKept) {
  bool fail = false;
  int writes = 0;
  auto console = MakeTerminalConsole(FailingOutput(fail, writes), Style(true, true));
  console->SetColour(Colour::kYellow);
  // SetColour has only queued its sequence, so the first write is the one Finish makes, and that
  // one fails.
  fail = true;
  console->Finish();
  EXPECT_EQ(console->status().reason(), "Broken pipe");
}

// The first failure is kept with the system's reason, and nothing is
// written after it.
TEST(ConsoleTest, AFailedWriteIsKeptAndEndsTheWriting) {
  const bool fail = true;
  int writes = 0;
  auto console = MakePlainConsole(FailingOutput(fail, writes), Style(false, false));
  console->Write("x");
  // Write only queues the text, so no failure can be known until EndLine flushes.
  EXPECT_TRUE(console->status().ok());
  console->EndLine();  // the row goes out whole
  EXPECT_EQ(console->status().reason(), "Broken pipe");
  console->Write("y");
  console->EndLine();
  // After the failure the second EndLine drops its queued row without calling the output, so the
  // count stays at one.
  EXPECT_EQ(writes, 1);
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
  ConsoleFacts forced_pipe = facts(false, 0, "");
  forced_pipe.clicolor_force = "1";
  ConsoleFacts force_color = facts(false, 0, "dumb");
  force_color.force_color = "1";
  // NO_COLOR wins over a forced colour, but only for colour: the terminal form stays.
  ConsoleFacts forced_no_color = forced_pipe;
  forced_no_color.no_color = "yes";
  // A forcing variable set to "0" counts as not set, so a pipe still gets the plain form.
  ConsoleFacts force_zero = facts(false, 0, "");
  force_zero.force_color = "0";
  // A width of 0 means unknown and is taken as wide enough, while 79 falls just short of the 80
  // columns needed. Forcing overrides both a pipe and a "dumb" terminal.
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
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(UseTerminalForm(cases[i].facts), cases[i].terminal) << "case " << i;
    EXPECT_EQ(UseColour(cases[i].facts), cases[i].colour) << "case " << i;
  }
}

// On Windows the form follows the console's answer: virtual-terminal mode
// where it takes it, the console API where it refuses (XP, 7, 8.1), and
// the console is asked only where the terminal form goes to it.
TEST(ConsoleFormTest, AWindowsConsoleThatRefusesVirtualTerminalModeGetsTheConsoleApi) {
  ConsoleFacts console;
  console.stdout_is_terminal = true;
  console.terminal_columns = 80;
  ConsoleFacts narrow = console;
  narrow.terminal_columns = 40;
  // Default facts describe something that is not a terminal, with no variables set.
  ConsoleFacts file;
  ConsoleFacts recording;
  recording.clicolor_force = "1";
  const struct {
    const char* what;
    ConsoleFacts facts;
    bool takes_the_mode;
    WindowsConsoleForm form;
    int asked;
  } cases[] = {
      {"Windows 10", console, true, WindowsConsoleForm::kVirtualTerminal, 1},
      {"Windows XP", console, false, WindowsConsoleForm::kLegacyApi, 1},
      {"a narrow console", narrow, true, WindowsConsoleForm::kPlain, 0},
      {"a log file", file, true, WindowsConsoleForm::kPlain, 0},
      {"a forced recording", recording, false, WindowsConsoleForm::kRecording, 0},
  };
  for (const auto& c : cases) {
    // Counting the calls shows the order of the checks: the narrow console would take the mode and
    // the recording would refuse it, yet both forms are settled before the question is put.
    int asked = 0;
    EXPECT_EQ(ChooseWindowsConsoleForm(c.facts,
                                       [&] {
                                         ++asked;
                                         return c.takes_the_mode;
                                       }),
              c.form)
        << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

}  // namespace
}  // namespace connbar
