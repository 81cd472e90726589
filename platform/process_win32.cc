#include <windows.h>

#include "platform/mixed_bits.h"
#include "platform/process.h"
#include "platform/wide_text_win32.h"
#include "platform/windows_command_line.h"

namespace connbar {

std::vector<std::string> CommandLineParameters(int, char**) {
  std::vector<std::string> params;
  for (const std::wstring& word : SplitWindowsCommandLine(::GetCommandLineW())) {
    params.push_back(WideToUtf8(word));
  }
  return params;
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const std::wstring wide_name = Utf8ToWide(name);
  const DWORD size = ::GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (size == 0) {
    if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring value(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
  value.resize(length);
  return WideToUtf8(value);
}

}  // namespace connbar

namespace connbar {

long ProcessId() { return static_cast<long>(::GetCurrentProcessId()); }

ProcessIdentity ThisProcessIdentity() {
  ProcessIdentity identity;
  identity.process_id = ProcessId();
  return identity;
}

// Windows bulletins have no owner connbar compares.
std::string UserName(std::uint32_t) { return ""; }

// From what the process has: rand_s would load three DLLs for it.
std::uint64_t UniqueBits() { return MixedBits(::GetCurrentProcessId()); }

HostKind ThisHost() { return HostKind::kWindows; }

// The UTF-16 of the command line, the environment and the file names is
// held as UTF-8 until it goes back to the system.
HostEncoding ThisHostEncoding() { return HostEncoding::kUtf8; }

}  // namespace connbar
