#include <windows.h>

#include <memory>
#include <string>

#include "base/host_text.h"
#include "platform/interruption.h"
#include "platform/interruption_win32.h"
#include "platform/legacy_console_win32.h"
#include "platform/process.h"
#include "platform/standard_streams.h"
#include "platform/terminal_console.h"

namespace connbar {
namespace {

// Why a console write failed: a reader gone is a kind of its own, worded
// above; anything else is the system's error number.
Status WriteFailure() {
  const DWORD error = ::GetLastError();
  if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE) return Status::Failure(StatusKind::kClosed, "");
  return Status::Failure(StatusKind::kIo, "error " + std::to_string(error));
}

Status WriteBytes(HANDLE out, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD put = 0;
    if (!::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) || put == 0) {
      return WriteFailure();
    }
    bytes.remove_prefix(put);
  }
  return Status::Ok();
}

// The console shows UTF-16 whatever its code page, so its code page is never changed.
Status WriteToConsole(HANDLE out, std::string_view utf8) {
  if (utf8.empty()) return Status::Ok();
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), size);
  if (length <= 0) return WriteFailure();
  const wchar_t* next = wide.data();
  DWORD left = static_cast<DWORD>(length);
  while (left > 0) {
    DWORD put = 0;
    if (!::WriteConsoleW(out, next, left, &put, nullptr) || put == 0) return WriteFailure();
    next += put;
    left -= put;
  }
  return Status::Ok();
}

// Gives the console back the modes it had when the run began.
struct ConsoleModeGuard {
  HANDLE out;
  DWORD mode;
  ~ConsoleModeGuard() { ::SetConsoleMode(out, mode); }
};

// A line of host text (a note) for a handle: as itself on a console, ASCII
// into a file or pipe, the text through the gate.
Status WriteLine(HANDLE out, std::string_view text) {
  DWORD mode = 0;
  if (::GetConsoleMode(out, &mode)) {
    return WriteToConsole(out,
                          HostTerminalText(text, HostEncoding::kUtf8, TextEncoding::kUtf8Glyphs) + "\r\n");
  }
  // Into a file or pipe (a log the batch file keeps), ASCII as stdout there.
  return WriteBytes(out, HostTerminalText(text, HostEncoding::kUtf8, TextEncoding::kAscii) + "\r\n");
}

}  // namespace

std::unique_ptr<Console> OpenStandardConsole() {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  ConsoleFacts facts;
  facts.stdout_is_terminal = ::GetConsoleMode(out, &mode) != 0;
  if (facts.stdout_is_terminal) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(out, &info)) {
      facts.terminal_columns = info.srWindow.Right - info.srWindow.Left + 1;
    }
  }
  ReadConsoleVariables(facts, EnvironmentVariable);

  ConsoleStyle style;
  style.line_end = "\r\n";
  style.host = ThisHostEncoding();
  style.colour = UseColour(facts);
  // The console's modes change only for the terminal form, and come back at the end.
  const WindowsConsoleForm form = ChooseWindowsConsoleForm(facts, [&] {
    return ::SetConsoleMode(out, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  });
  switch (form) {
    case WindowsConsoleForm::kVirtualTerminal: {
      auto guard = std::make_shared<ConsoleModeGuard>(ConsoleModeGuard{out, mode});
      RestoreConsoleModeOnInterruption(out, mode);
      if (style.colour) SetTerminalRestore(kTerminalColourReset, true);
      style.encoding = TextEncoding::kUtf8Glyphs;
      return MakeTerminalConsole(
          [guard](std::string_view bytes) { return WriteToConsole(guard->out, bytes); }, style);
    }
    case WindowsConsoleForm::kLegacyApi:
      return MakeLegacyConsole(out, style.colour);
    case WindowsConsoleForm::kRecording:
    case WindowsConsoleForm::kPlain:
      break;
  }
  // A forced terminal form into a file or pipe, the sysop's recording of the
  // screen, takes the bytes as the board holds them, code page 437. The
  // plain form into a file or pipe (a log the Task Scheduler keeps, a mail)
  // is ASCII.
  style.encoding = TextEncoding::kCp437Bytes;
  auto output = [out](std::string_view bytes) { return WriteBytes(out, bytes); };
  if (form == WindowsConsoleForm::kRecording) return MakeTerminalConsole(output, style);
  if (!facts.stdout_is_terminal) style.encoding = TextEncoding::kAscii;
  return MakePlainConsole(output, style);
}

void WriteErrorLine(std::string_view text, LinePriority) {
  // A failure here has nowhere left to be told.
  (void)WriteLine(::GetStdHandle(STD_ERROR_HANDLE), text);
}

}  // namespace connbar
