/*
 * Runs connbar.exe, found beside the test program, to its end and gives back its exit code and
 * output. Arguments and environment are turned from UTF-8 into the wide text CreateProcessW is
 * given, and the standard handles lead to files, or stdout to a pipe without a reader. The
 * captures are read after the process has ended, with CR LF made LF.
 */
#include <windows.h>

#include <cstdlib>
#include <stdexcept>

#include "testing/test_util.h"

namespace connbar::testing {
namespace {

// Variables a test sets or leaves out on purpose; every other one is kept,
// since a Windows process needs its SYSTEMROOT and PATH.
bool ControlledByTests(const std::wstring& name) {
  static const wchar_t* const kControlledNames[] = {
      L"PROBOARD", L"NO_COLOR", L"CLICOLOR", L"CLICOLOR_FORCE", L"FORCE_COLOR", L"TERM", L"LC_ALL", L"TZ"};
  // Compared without regard to case, as Windows treats variable names: "Term" and "TERM" are one
  // variable.
  for (const wchar_t* controlled : kControlledNames) {
    if (_wcsicmp(name.c_str(), controlled) == 0) return true;
  }
  // 14 is the length of the prefix, so CONNBAR_DRIVE_C matches, whatever follows the last
  // underscore.
  return _wcsnicmp(name.c_str(), L"CONNBAR_DRIVE_", 14) == 0;
}

// The tests' text, UTF-8, as Windows's wide characters: what connbar.exe
// is given is what a Unicode console or shell would give it.
std::wstring Wide(const std::string& utf8) {
  // MultiByteToWideChar fails on a length of 0, so empty text is answered here.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // This first call just measures. The length is given, so no terminator is counted: the two bytes
  // of "é" need one wide character.
  const int wide_size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wide_size);
  return wide;
}

std::wstring EnvironmentBlock(const std::map<std::string, std::string>& env) {
  std::wstring block;
  wchar_t* inherited = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = inherited; *entry; entry += wcslen(entry) + 1) {
    const std::wstring text(entry);
    // The search starts at 1 because Windows keeps entries such as "=C:=C:\PB", whose names begin
    // with an equals sign.
    const std::size_t equals = text.find(L'=', 1);
    if (equals != std::wstring::npos && ControlledByTests(text.substr(0, equals))) continue;
    block += text;
    block += L'\0';
  }
  ::FreeEnvironmentStringsW(inherited);
  for (const auto& [name, value] : env) {
    block += Wide(name + "=" + value);
    block += L'\0';
  }
  // The block ends with an empty string, so this null follows the one that closes the last entry.
  block += L'\0';
  return block;
}

std::wstring Quoted(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  for (const wchar_t c : arg) {
    // The text say "hi" becomes "say \"hi\"", and an empty argument becomes "" instead of
    // vanishing from the command line.
    if (c == L'"') quoted += L'\\';
    quoted += c;
  }
  return quoted + L"\"";
}

HANDLE InheritableFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The console's line ends are CR LF on Windows; the tests compare texts.
std::string WithLineFeeds(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR goes only when an LF follows it: "a\r\nb\rc" becomes "a\nb\rc".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::filesystem::path ConnbarNextToThisProgram() {
  wchar_t own[MAX_PATH];
  ::GetModuleFileNameW(nullptr, own, MAX_PATH);
  return std::filesystem::path(own).parent_path() / "connbar.exe";
}

}  // namespace

// The whole test program runs under faketime, which the runs it starts inherit.
bool HaveFaketime() { return std::getenv("FAKETIME") != nullptr; }
std::string HostProboardExample() { return "set PROBOARD=C:\\PB"; }
bool ComparesChartsUnpinned() { return true; }

RunResult RunConnbarBinary(const RunOptions& options) {
  std::wstring command_line = Quoted(ConnbarNextToThisProgram().wstring());
  for (const std::string& arg : options.args) command_line += L" " + Quoted(Wide(arg));
  std::wstring environment = EnvironmentBlock(options.env);

  TempDir capture;
  HANDLE in = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = INVALID_HANDLE_VALUE;
  HANDLE pipe_read = INVALID_HANDLE_VALUE;
  if (options.stdout_to_closed_pipe) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // The read end is closed before the process starts, so the child inherits no copy of it and
    // its writes meet a pipe without a reader.
    if (!::CreatePipe(&pipe_read, &out, &inherit, 0)) throw std::runtime_error("CreatePipe failed");
    ::CloseHandle(pipe_read);
  } else {
    out = InheritableFile(options.stdout_path.value_or(capture / "out"), GENERIC_WRITE, CREATE_ALWAYS);
  }
  HANDLE err = InheritableFile(capture / "err", GENERIC_WRITE, CREATE_ALWAYS);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const std::wstring cwd = options.cwd.wstring();
  // With no application name given, the program is the first word of the command line, which is
  // why its path is quoted. CreateProcessW may write into that buffer, so it cannot be const, and
  // the wide environment block needs CREATE_UNICODE_ENVIRONMENT.
  if (!::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                        cwd.empty() ? nullptr : cwd.c_str(), &startup, &process)) {
    throw std::runtime_error("CreateProcessW failed");
  }
  ::CloseHandle(in);
  ::CloseHandle(out);
  ::CloseHandle(err);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  // Asked for after the wait, since a process still running would give STILL_ACTIVE instead.
  DWORD exit_code = 0;
  ::GetExitCodeProcess(process.hProcess, &exit_code);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);

  RunResult result;
  result.exit_code = static_cast<int>(exit_code);
  // Output sent to the caller's own file or to the closed pipe is not in the capture folder, so
  // out stays empty.
  if (!options.stdout_path && !options.stdout_to_closed_pipe) {
    result.out = WithLineFeeds(ReadFile(capture / "out"));
  }
  result.err = WithLineFeeds(ReadFile(capture / "err"));
  return result;
}

}  // namespace connbar::testing
