#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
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

// Whether stderr is the stream systemd gave a unit's journal: JOURNAL_STREAM
// holds its device and inode ("8:12345"), and stderr is still that file.
bool StderrIsTheJournal() {
  const char* stream = std::getenv("JOURNAL_STREAM");
  unsigned long long device = 0, inode = 0;
  if (!stream || std::sscanf(stream, "%llu:%llu", &device, &inode) != 2) return false;
  struct stat status {};
  return ::fstat(STDERR_FILENO, &status) == 0 && status.st_dev == device && status.st_ino == inode;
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
  style.host = ThisHostEncoding();
  auto output = [](std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); };
  if (!UseTerminalForm(facts)) {
    // Mail (cron) and journals take UTF-8 or ASCII, never a raw code-page-437 byte.
    if (style.encoding == TextEncoding::kCp437Bytes) style.encoding = TextEncoding::kAscii;
    return MakePlainConsole(output, style);
  }
  if (style.colour) SetTerminalRestore(kTerminalColourReset, facts.stdout_is_terminal);
  return MakeTerminalConsole(output, style);
}

void WriteErrorLine(std::string_view text, LinePriority priority) {
  static const bool kToJournal = StderrIsTheJournal();
  const std::string prefix = kToJournal ? "<" + std::to_string(static_cast<int>(priority)) + ">" : "";
  // A failure here has nowhere left to be told.
  // The notes are host text: under any locale, every byte is one of its own.
  (void)WriteAll(STDERR_FILENO, prefix + HostTerminalText(text, ThisHostEncoding(), LocaleEncoding()) + "\n");
}

}  // namespace connbar
