#include <langinfo.h>
#include <pwd.h>
#ifdef CONNBAR_HAVE_GETRANDOM
#include <sys/random.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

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
  const mode_t mask = ::umask(0);
  ::umask(mask);
  identity.new_file_mode = 0666 & ~mask;
  return identity;
}

std::string UserName(std::uint32_t user) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(static_cast<uid_t>(user), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    return "";
  }
  return found->pw_name;
}

std::uint64_t UniqueBits() {
  std::uint64_t bits = 0;
#ifdef CONNBAR_HAVE_GETRANDOM
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
#endif
  return MixedBits(static_cast<std::uint64_t>(::getpid()));
}

HostKind ThisHost() { return HostKind::kPosix; }

HostEncoding ThisHostEncoding() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? HostEncoding::kUtf8 : HostEncoding::kOther;
}

}  // namespace connbar
