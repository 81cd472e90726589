// connbar_floor: the least a run of connbar must do, for the benchmark to
// measure connbar against: read CONFIG.PRO (DIR/CONFIG.PRO, its 2000-byte
// record), read the log in blocks (looking at one byte of each record, so
// that nothing is skipped) and durably replace two 1 KB files in DIR, each
// a new temporary file written, flushed to the disk and renamed over the
// old one.
//
//   connbar_floor LOG DIR

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool ReplaceDurably(const std::string& path) {
  // Of its own process, so that many floors at once in one folder (the
  // nodes of one board) never take each other's name.
  const std::string temporary = path + "." + std::to_string(::getpid()) + ".floor.tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string bytes(1024, 'x');
  const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const bool synced = ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  return written && synced && closed && ::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: connbar_floor LOG DIR\n");
    return 2;
  }
  const std::string dir = argv[2];
  const int config = ::open((dir + "/CONFIG.PRO").c_str(), O_RDONLY | O_CLOEXEC);
  if (config < 0) return 1;
  static unsigned char record[2000];
  const bool configured = ::read(config, record, sizeof record) == static_cast<ssize_t>(sizeof record);
  ::close(config);
  const int log = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (log < 0) return 1;
  static unsigned char block[256000];  // whole 200-byte records
  unsigned sum = 0;
  for (ssize_t got; (got = ::read(log, block, sizeof block)) > 0;) {
    for (ssize_t i = 97; i < got; i += 200) sum += block[i];
  }
  ::close(log);
  const bool replaced = ReplaceDurably(dir + "/FLOOR.ASC") && ReplaceDurably(dir + "/FLOOR.ANS");
  return configured && replaced && sum != 1 ? 0 : 1;
}
