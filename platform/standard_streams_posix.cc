#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/interruption.h"
#include "platform/process.h"
#include "platform/standard_streams.h"
#include "platform/terminal_console.h"
#include "platform/write_all_posix.h"

namespace connbar {
namespace {

// UTF-8 glyphs when the locale main set is UTF-8, else the bytes themselves.
TextEncoding LocaleEncoding() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? TextEncoding::kUtf8Glyphs
                                                          : TextEncoding::kCp437Bytes;
}

ConsoleFacts ReadConsoleFacts() {
  ConsoleFacts facts;
  facts.stdout_is_terminal = ::isatty(STDOUT_FILENO) == 1;
  if (facts.stdout_is_terminal) {
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) facts.terminal_columns = size.ws_col;
  }
  ReadConsoleVariables(facts, EnvironmentVariable);
  return facts;
}

}  // namespace

std::unique_ptr<Console> OpenStandardConsole() {
  // A reader that has gone away is a failed write, reported like any other,
  // not a silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  const ConsoleFacts facts = ReadConsoleFacts();
  ConsoleStyle style;
  style.colour = UseColour(facts);
  style.encoding = LocaleEncoding();
  auto output = [](std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); };
  if (!UseTerminalForm(facts)) {
    // Mail (cron) and journals take UTF-8 or ASCII, never a raw code-page-437 byte.
    if (style.encoding == TextEncoding::kCp437Bytes) style.encoding = TextEncoding::kAscii;
    return MakePlainConsole(output, style);
  }
  if (style.colour) SetTerminalRestore(kTerminalColourReset);
  return MakeTerminalConsole(output, style);
}

void WriteErrorLine(std::string_view text) {
  // A failure here has nowhere left to be told.
  (void)WriteAll(STDERR_FILENO, TerminalText(text, LocaleEncoding()) + "\n");
}

}  // namespace connbar
