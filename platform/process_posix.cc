/*
 * Asks the POSIX system about the running process: its parameters, environment, identity, locale
 * encoding, and bits for unique names. The functions keep no state of their own between calls, and
 * ThisProcessIdentity takes its number from ProcessId. ThisHostEncoding answers for the locale in
 * force at the call, so its answer depends on the locale being set first.
 */
#include <langinfo.h>
#ifdef CONNBAR_HAVE_GETRANDOM
#include <sys/random.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/mixed_bits.h"
#include "platform/process.h"

namespace connbar {

std::vector<std::string> CommandLineParameters(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

long ProcessId() { return static_cast<long>(::getpid()); }

ProcessIdentity ThisProcessIdentity() {
  ProcessIdentity identity;
  identity.process_id = ProcessId();
  identity.has_users = true;
  identity.effective_user = ::geteuid();
  // The mask can be read only by setting one, so the second call puts it straight back. A mask of
  // 022 gives new files 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  identity.new_file_mode = 0666 & ~mask;
  return identity;
}

// Read from /etc/passwd itself: the name is only for a note, and the
// statically linked release has no NSS to ask (a user only a directory
// service knows is named by number).
std::string UserName(std::uint32_t user) {
  std::ifstream passwd("/etc/passwd");
  for (std::string line; std::getline(passwd, line);) {
    const std::size_t name_end = line.find(':');
    // For "sysop:x:1000:..." the colons are at 5, 7 and 12, so the four characters from 8, "1000",
    // are compared as text. A line without a second colon is skipped.
    const std::size_t uid_start = name_end == std::string::npos ? name_end : line.find(':', name_end + 1);
    if (uid_start == std::string::npos) continue;
    const std::size_t uid_end = line.find(':', uid_start + 1);
    if (line.substr(uid_start + 1, uid_end - uid_start - 1) == std::to_string(user))
      return line.substr(0, name_end);
  }
  return "";
}

std::uint64_t UniqueBits() {
#ifdef CONNBAR_HAVE_GETRANDOM
  std::uint64_t bits = 0;
  // GRND_NONBLOCK makes the call fail rather than wait for the random pool; a failed or short read
  // falls through to the mixed process id.
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
#endif
  return MixedBits(static_cast<std::uint64_t>(::getpid()));
}

HostKind ThisHost() { return HostKind::kPosix; }

HostEncoding ThisHostEncoding() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? HostEncoding::kUtf8 : HostEncoding::kOther;
}

}  // namespace connbar
