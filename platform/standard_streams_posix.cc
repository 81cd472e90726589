#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/interruption.h"
#include "platform/process.h"
#include "platform/standard_streams.h"
#include "platform/terminal_console.h"
#include "platform/write_all_posix.h"

namespace connbar {
namespace {

// A decimal number that is the whole of text, or nothing.
std::optional<std::uint64_t> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

bool JournalStreamNames(std::string_view value, std::uint64_t device, std::uint64_t inode) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return false;
  const std::optional<std::uint64_t> named_device = WholeNumber(value.substr(0, colon));
  const std::optional<std::uint64_t> named_inode = WholeNumber(value.substr(colon + 1));
  return named_device == device && named_inode == inode;
}

namespace {

// UTF-8 glyphs when the locale main set is UTF-8, else the bytes themselves.
TextEncoding LocaleEncoding() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? TextEncoding::kUtf8Glyphs
                                                         : TextEncoding::kCp437Bytes;
}

// Whether stderr is the stream systemd gave a unit's journal: it is still
// the file JOURNAL_STREAM names.
bool StderrIsTheJournal() {
  const char* stream = std::getenv("JOURNAL_STREAM");
  struct stat status {};
  return stream && ::fstat(STDERR_FILENO, &status) == 0 &&
         JournalStreamNames(stream, static_cast<std::uint64_t>(status.st_dev),
                            static_cast<std::uint64_t>(status.st_ino));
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
