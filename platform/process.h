#ifndef CONNBAR_PLATFORM_PROCESS_H_
#define CONNBAR_PLATFORM_PROCESS_H_

#include <optional>
#include <string>

#include <vector>

#include "base/host_kind.h"
#include "base/host_text.h"
#include "base/process_identity.h"

namespace connbar {

// The command-line parameters after the program name, as code-page-437
// text (on Windows converted from the wide command line).
std::vector<std::string> CommandLineParameters(int argc, char** argv);

// An environment variable as code-page-437 text; no value when it is unset.
std::optional<std::string> EnvironmentVariable(const std::string& name);

// This process's number.
long ProcessId();

// Who runs this process: its number, user and umask.
ProcessIdentity ThisProcessIdentity();

// A user's name from the host's user database; empty where there is none.
std::string UserName(std::uint32_t user);

// 64 bits that no other process, here or on another host, draws alike,
// from a source that costs one call and loads nothing.
std::uint64_t UniqueBits();

// The kind of system this is.
HostKind ThisHost();

// How this host's own text is encoded, as the locale main set says.
HostEncoding ThisHostEncoding();

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_PROCESS_H_
