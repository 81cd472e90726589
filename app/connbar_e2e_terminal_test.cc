// End-to-end runs on POSIX of what a terminal, a mail or a journal shows: a
// real terminal driven through tmux, the plain form's encoding, no control
// byte from outside in any locale, and a run interrupted on a terminal.

#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "testing/e2e_fixture.h"
#include "testing/run_binary_posix.h"
#include "testing/trace_stream_posix.h"

namespace connbar {
namespace {

using namespace connbar::testing;

// A shell command; whether it succeeded.
bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// What the pane of a tmux server shows now.
std::string PaneText(const std::string& tmux, const char* options = "-p") {
  std::string text;
  FILE* pane = ::popen((tmux + "capture-pane " + options).c_str(), "r");
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pane)) text += buffer;
  ::pclose(pane);
  return text;
}

// Waits until the pane's shell signals channel (tmux wait-for -S), with one
// deadline; whether it did.
bool Signalled(const std::string& tmux, const std::string& channel) {
  return Shell("timeout 60 " + tmux + "wait-for " + channel);
}

// The screen of a real terminal of that many columns, once the command has
// ended: the pane's shell says so on a tmux channel, then waits on another
// until the server is killed, so that the screen stays as it is. Each screen
// has a tmux server of its own, its socket in a temporary folder of its own
// (never in tmux's shared socket folder): a server just killed may still
// hold its socket while the next one starts.
std::vector<std::string> TerminalScreen(const std::string& command, int columns) {
  const testing::TempDir sockets;
  const std::string tmux = "tmux -S " + (sockets / "tmux").string() + " ";
  const std::string started = tmux + "-f /dev/null new-session -d -x " + std::to_string(columns) +
                              " -y 25 'stty -echo; clear; " + command + "; echo EXIT:$?; " + tmux +
                              "wait-for -S ended; " + tmux + "wait-for never' 2>/dev/null";
  if (std::system(started.c_str()) != 0) return {};
  const std::string screen = Signalled(tmux, "ended") ? PaneText(tmux) : "";
  Shell(tmux + "kill-server 2>/dev/null");
  std::vector<std::string> rows;
  std::istringstream lines(screen);
  for (std::string row; std::getline(lines, row);) rows.push_back(row);
  return rows;
}

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TEST_F(ConnbarRun, TheTerminalFormOnARealTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed: this test drives a real terminal";
  WriteBoard(LogRecords(kSixCalls));
  const std::string command = "cd " + Dir() + " && env LC_ALL=C.UTF-8 TERM=xterm PROBOARD=" + Dir() + " " +
                              TargetCommand(CONNBAR_BINARY) + " ALL";
  const std::string rule = [] {
    std::string line;
    for (int i = 0; i < 80; ++i) line += "\u2500";
    return line;
  }();
  for (const int columns : {80, 120}) {
    SCOPED_TRACE(::testing::Message() << columns << " columns");
    const std::vector<std::string> rows = TerminalScreen(command, columns);
    ASSERT_GE(rows.size(), 22u);
    EXPECT_EQ(rows[0], kTitle + " - calls charted by connect rate, ASC & ANS");
    EXPECT_EQ(rows[1], rule);
    EXPECT_EQ(rows[2], "Reading " + Dir() + "\\CONFIG.PRO   done");
    // The path reaches column 27: the count stands behind it and covers nothing.
    EXPECT_EQ(rows[3], "Analysing " + Dir() + "\\BINLOG.PB 6   done");
    EXPECT_EQ(rows[4], "Writing ASCII - File : charts\\CONNBAR.ASC   done");
    EXPECT_EQ(rows[5], "Writing ANSI  - File : charts\\CONNBAR.ANS   done");
    EXPECT_EQ(rows[6], rule);
    EXPECT_EQ(rows[7], "    0 x   300 connect(s)      0.00 %      0 x  1200 connect(s)      0.00 %");
    EXPECT_EQ(rows[16], "Total :     4 connects      100.00 %        +     2 local logins found");
    EXPECT_EQ(rows[17], rule);
    EXPECT_EQ(rows[18], kTitle + "    done");
    EXPECT_EQ(rows[19], "EXIT:0");
  }
}

// The Analysing line at 80 by 25: a board's short DOS path keeps the count
// at row 4, column 27 as it always stood; a host path of a board under
// Linux gets it behind its end, the path intact.
TEST_F(ConnbarRun, TheAnalysingLineOfShortAndLongSystemDirectories) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed: this test drives a real terminal";
  const std::filesystem::path pb = board / "home/sysop/dos/pb";
  std::filesystem::create_directories(pb / "TXT");
  WriteFile(pb / "CONFIG.PRO", ConfigRecord("C:\\PB\\TXT\\"));
  WriteFile(pb / "BINLOG.PB", LogRecords(kSixCalls));
  const std::string run = "cd " + Dir() + " && env LC_ALL=C.UTF-8 TERM=xterm CONNBAR_DRIVE_C=" +
                          (board / "home/sysop/dos").string() + " PROBOARD=";
  const std::vector<std::string> dos =
      TerminalScreen(run + "C:\\\\PB " + TargetCommand(CONNBAR_BINARY) + " ALL", 80);
  ASSERT_GE(dos.size(), 6u);
  EXPECT_EQ(dos[2], "Reading C:\\PB\\CONFIG.PRO   done");
  EXPECT_EQ(dos[3], "Analysing C:\\PB\\BINLOG.PB     6   done");
  EXPECT_EQ(dos[4], "Writing ASCII - File : C:\\PB\\TXT\\CONNBAR.ASC   done");

  // A host path as long as a Linux board's /home/sysop/dos/pb, within the test's directory.
  const std::vector<std::string> host =
      TerminalScreen(run + "home/sysop/dos/pb " + TargetCommand(CONNBAR_BINARY) + " ALL", 80);
  ASSERT_GE(host.size(), 6u);
  EXPECT_EQ(host[2], "Reading home/sysop/dos/pb\\CONFIG.PRO   done");
  EXPECT_EQ(host[3], "Analysing home/sysop/dos/pb\\BINLOG.PB 6   done");
}

// Valid UTF-8: every lead byte followed by as many continuation bytes as it says.
bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

bool IsAscii(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
}

// What cron mails and a journal keeps: the plain form in UTF-8 under a
// UTF-8 locale, else plain ASCII, never a raw code-page-437 byte.
TEST_F(ConnbarRun, ThePlainFormIsUtf8OrAscii) {
  WriteBoard(LogRecords(kSixCalls));
  const auto out_under = [&](std::map<std::string, std::string> locale) {
    testing::RunOptions options = Options({"ALL"});
    options.env.erase("LC_ALL");
    options.env.merge(locale);
    return testing::RunConnbarBinary(options).out;
  };
  for (const auto& ascii : {out_under({}), out_under({{"LC_ALL", "C"}}), out_under({{"LANG", "POSIX"}})}) {
    EXPECT_EQ(std::count_if(ascii.begin(), ascii.end(), [](char c) { return c & 0x80; }), 0) << ascii;
    EXPECT_NE(ascii.find("\n" + std::string(80, '-') + "\n"), std::string::npos) << ascii;
  }
  const std::string utf8 = out_under({{"LC_ALL", "C.UTF-8"}});
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "\u2500";
  EXPECT_NE(utf8.find("\n" + rule + "\n"), std::string::npos) << utf8;
  EXPECT_TRUE(IsValidUtf8(utf8)) << utf8;
}

// Bytes that would act on a terminal: a title, a clear screen, a C1 CSI.
const std::string kHostile =
    "\x1B]0;owned\x07\x1B[2J\x9B"
    "2J";

bool ActsOnATerminal(const std::string& bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || (byte >= 0x7F && byte < 0xA0)) return true;
  }
  return false;
}

TEST_F(ConnbarRun, NothingFromABoardFileActsOnTheTerminal) {
  WriteBoard(LogRecords(kSixCalls), kHostile + "\\");
  const std::filesystem::path hostile_board = board / ("pb" + kHostile);
  std::filesystem::create_directory(hostile_board);
  WriteFile(hostile_board / "BINLOG.PB", LogRecords({2400}) + "x");
  for (const char* locale : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    extra_env["LC_ALL"] = locale;
    const testing::RunResult unwritable = Run({"ALL"});
    EXPECT_EQ(unwritable.exit_code, 1);
    EXPECT_NE(unwritable.err.find("connbar: cannot write "), std::string::npos) << unwritable.err;
    const testing::RunResult broken = Run({"ALL"}, hostile_board.string());
    EXPECT_EQ(broken.exit_code, 100);
    EXPECT_NE(broken.err.find("Runtime error 100 at ScanConnectLog "), std::string::npos);
    for (const std::string& bytes : {unwritable.out, unwritable.err, broken.out, broken.err}) {
      EXPECT_FALSE(ActsOnATerminal(bytes)) << EscapeBytes(bytes);
    }
    extra_env["FORCE_COLOR"] = "1";
    const testing::RunResult coloured = Run({"ALL"}, hostile_board.string());
    extra_env.erase("FORCE_COLOR");
    EXPECT_EQ(coloured.out.find("\x1B]"), std::string::npos);
    EXPECT_EQ(coloured.out.find('\x9B'), std::string::npos);
    EXPECT_EQ(coloured.out.find('\x07'), std::string::npos);
  }
}

// The host's names are the host's text: a folder and a parameter in UTF-8
// read as themselves under a UTF-8 locale, as ASCII with "?" under any
// other, on stdout and stderr alike; the bulletin takes the parameter in
// code page 437 (a letter that is a C1 byte there, such as 0x82 for e with
// an acute accent, is blanked as every control byte in a bulletin is). The
// Latin-1 locale is made for the test.
TEST_F(ConnbarRun, TheHostsNamesAreShownInTheLocalesEncoding) {
  const std::filesystem::path folder = board / "Gr\u00fcn";
  std::filesystem::create_directories(folder / "charts");
  WriteFile(folder / "CONFIG.PRO", ConfigRecord("charts\\"));
  WriteFile(folder / "BINLOG.PB", LogRecords(kSixCalls));
  const testing::TempDir locales;
  const bool have_latin1 = std::system((LocaledefCommand() + " -i en_US -f ISO-8859-1 " +
                                        (locales / "latin1").string() + " >/dev/null 2>&1")
                                           .c_str()) == 0;
  const struct {
    const char* what;
    std::map<std::string, std::string> locale;
    bool utf8;
  } cases[] = {
      {"C.UTF-8", {{"LC_ALL", "C.UTF-8"}}, true},
      {"LANG unset", {}, false},
      {"LC_ALL=C", {{"LC_ALL", "C"}}, false},
      {"a garbage LANG", {{"LANG", "garbage"}}, false},
      {"Latin-1", {{"LOCPATH", locales.path().string()}, {"LC_ALL", "latin1"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "Latin-1" && !have_latin1) continue;
    testing::RunOptions options = Options({"2400", "a\u00f1o"}, folder.string());
    options.env.erase("LC_ALL");
    for (const auto& [name, value] : c.locale) options.env[name] = value;
    options.cwd = folder;
    const testing::RunResult result = RunConnbarBinary(options);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    if (c.utf8) {
      EXPECT_TRUE(IsValidUtf8(result.out) && IsValidUtf8(result.err));
      EXPECT_NE(result.out.find("Reading " + folder.string() + "\\CONFIG.PRO   done"), std::string::npos)
          << result.out;
      EXPECT_EQ(result.err, "connbar: a\u00f1o is no rate; its row shows 0 calls\n");
      EXPECT_NE(ReadFile(folder / "charts/CONNBAR.ASC").find("   a\xA4o ("), std::string::npos);
    } else {
      EXPECT_TRUE(IsAscii(result.out)) << result.out;
      EXPECT_EQ(result.err, "connbar: a??o is no rate; its row shows 0 calls\n");
      EXPECT_NE(result.out.find("Reading " + board.path().string() + "/Gr??n\\CONFIG.PRO"), std::string::npos)
          << result.out;
      EXPECT_NE(ReadFile(folder / "charts/CONNBAR.ASC").find("  a??o ("), std::string::npos);
    }
  }
  if (!have_latin1)
    GTEST_SKIP() << "localedef cannot make a Latin-1 locale here (it needs the package locales)";
}

// The run's Latin-1 locale is made for the test, in a folder of its own.
TEST_F(ConnbarRun, ADriveLikeByteOfALatin1LocaleIsNoDrive) {
  const std::string latin1 = "en_US.ISO-8859-1";
  const testing::TempDir locales;
  const std::string made =
      "localedef -i en_US -f ISO-8859-1 " + (locales / latin1).string() + " >/dev/null 2>&1";
  if (std::system(made.c_str()) != 0) {
    GTEST_SKIP() << "localedef cannot make " << latin1 << " here (it needs the package locales)";
  }
  const std::string charmap = "LOCPATH=" + locales.path().string() + " LC_ALL=" + latin1 + " locale charmap";
  FILE* answer = ::popen(charmap.c_str(), "r");
  char name[64] = {};
  ASSERT_TRUE(answer && std::fgets(name, sizeof name, answer));
  ::pclose(answer);
  ASSERT_EQ(std::string(name), "ISO-8859-1\n") << "the locale made was not taken";
  // The run's own copy is in its byte order (a big-endian target's differs).
  const testing::TempDir target_locales;
  ASSERT_EQ(std::system((LocaledefCommand() + " -i en_US -f ISO-8859-1 " +
                         (target_locales / latin1).string() + " >/dev/null 2>&1")
                            .c_str()),
            0);
  WriteBoard(LogRecords(kSixCalls), "\xE9:\\PB\\");
  extra_env["LOCPATH"] = target_locales.path().string();
  extra_env["LC_ALL"] = latin1;
  const testing::RunResult result = Run({"ALL"});
  // A relative folder that does not exist, not a drive that is not mapped.
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_NE(result.err.find("No such file or directory"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("not mapped"), std::string::npos) << result.err;
  EXPECT_FALSE(ActsOnATerminal(result.out + result.err));
}

// A scan on a real terminal, interrupted: each read of the log is held up
// by strace, so that the scan lasts seconds and Ctrl-C comes while it goes on.
TEST_F(ConnbarRun, AnInterruptedRunGivesTheTerminalBackAndEndsByItsSignal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed: this test drives a real terminal";
  if (!TargetEmulator().empty()) {
    GTEST_SKIP()
        << "strace under an emulator sees the emulator's calls: this test holds up each read of the log";
  }
  if (std::system("strace -f -qq -e trace=none true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace cannot run here: this test holds up each read of the log";
  }
  WriteFile(board / "CONFIG.PRO", ConfigRecord("charts\\"));
  WriteFile(board / "BINLOG.PB", LogRecords(std::vector<std::int32_t>(10'000, 28800)));  // 31 blocks
  // An interactive shell, as a sysop has: the run is its foreground job.
  const std::string tmux = "tmux -S " + (board / "tmux").string() + " ";
  // Each prompt the shell shows is told on the tmux channel "prompt"; it
  // keeps no history, so the builder's own is left alone.
  ASSERT_EQ(
      std::system((tmux +
                   "-f /dev/null new-session -d -x 80 -y 25 \"env HISTFILE= PS1='shell$ ' PROMPT_COMMAND='" +
                   tmux + "wait-for -S prompt' bash --norc --noprofile -i\"")
                      .c_str()),
      0);
  ASSERT_TRUE(Signalled(tmux, "prompt")) << "the shell never showed its prompt";
  TraceStream reads;
  const std::string held_reads = "strace -f -qq -o " + reads.path().string() + " -P " +
                                 (board / "BINLOG.PB").string() +
                                 " -e trace=read -e inject=read:delay_enter=200000 ";
  ASSERT_TRUE(Shell(tmux + "send-keys 'cd " + Dir() + " && LC_ALL=C.UTF-8 TERM=xterm PROBOARD=" + Dir() +
                    " ASAN_OPTIONS=detect_leaks=0 " + held_reads + CONNBAR_BINARY + " ALL' Enter"));
  // The scan has begun once strace tells of a read of the log.
  ASSERT_TRUE(reads.WaitForLine("read(", std::chrono::seconds(30))) << "the log was never read";
  ASSERT_TRUE(Shell(tmux + "send-keys C-c"));
  ASSERT_TRUE(Signalled(tmux, "prompt")) << "the shell never came back";
  ASSERT_TRUE(Shell(tmux + "send-keys 'echo EXIT:$?' Enter"));
  ASSERT_TRUE(Signalled(tmux, "prompt")) << "the shell never came back";
  const std::string shown = PaneText(tmux, "-p -e");
  Shell(tmux + "kill-server 2>/dev/null");
  EXPECT_NE(shown.find("\nEXIT:130"), std::string::npos) << EscapeBytes(shown);
  // The prompt after the run shows in the terminal's own colour, not
  // blinking: the last rendition before it puts every attribute back.
  const std::size_t prompt = shown.rfind("$ echo EXIT");
  ASSERT_NE(prompt, std::string::npos) << EscapeBytes(shown);
  const std::size_t last = shown.rfind("\x1B[", prompt);
  ASSERT_NE(last, std::string::npos);
  std::istringstream parameters(shown.substr(last + 2, shown.find('m', last) - last - 2));
  for (std::string parameter; std::getline(parameters, parameter, ';');) {
    EXPECT_TRUE(parameter == "0" || parameter == "22" || parameter == "39" || parameter == "49" ||
                parameter == "25")
        << EscapeBytes(shown.substr(last, prompt - last));
  }
  EXPECT_EQ(FileNames(board / "charts"), std::set<std::string>{});
}

}  // namespace
}  // namespace connbar
