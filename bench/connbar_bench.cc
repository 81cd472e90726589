// connbar_bench: how fast connbar reads a decades-long log, against the cost
// of just reading the file and against the least a run must do, and how much
// memory it takes.
//
//   connbar_bench [--records N] [--dir DIR] [--runs K]
//
// Writes four logs into a new directory under DIR (the system's temporary
// directory by default): one record (the fixed cost of a run), 1 MB (5,000
// records), 100 MB (500,000) and N records (5,000,000 by default: 1 GB).
// For each it runs, side by side and K times each with the page cache warm:
// `cat BINLOG.PB > /dev/null`; connbar_floor, which reads the log in blocks
// and durably replaces two 1 KB files in the chart folder; `connbar ALL`
// with its console on /dev/null; and the same with CONNBAR_SCAN=map. It
// prints the best times, their ratios to cat and to the floor, and the peak
// resident memory of each; then the big log with the console on a
// pseudo-terminal.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Timing {
  double seconds = 0;
  long peak_kib = 0;  // peak resident memory
};

// Runs argv with stdout on out_fd (and stdin, stderr on /dev/null) and waits.
Timing RunCommand(const std::vector<std::string>& argv, int out_fd,
                  const std::vector<std::string>& env = {}, const std::string& cwd = "") {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(out_fd, 1);
    ::dup2(null, 2);
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
    for (const std::string& entry : env) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> raw;
    for (const std::string& arg : argv) raw.push_back(const_cast<char*>(arg.c_str()));
    raw.push_back(nullptr);
    ::execvp(raw[0], raw.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "connbar_bench: %s failed\n", argv[0].c_str());
    std::exit(1);
  }
  return Timing{std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

// A pseudo-terminal of 80 by 25 whose output is read and dropped by a thread,
// as a terminal would show it.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) std::exit(1);
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(slave_, TIOCSWINSZ, &size);
    reader_ = std::thread([this] {
      char buffer[65536];
      while (::read(master_, buffer, sizeof buffer) > 0) {
      }
    });
  }
  ~PseudoTerminal() {
    ::close(slave_);
    ::close(master_);
    reader_.join();
  }
  int fd() const { return slave_; }

 private:
  int master_ = -1, slave_ = -1;
  std::thread reader_;
};

double Best(const std::vector<Timing>& timings) {
  double best = timings.front().seconds;
  for (const Timing& timing : timings) best = std::min(best, timing.seconds);
  return best;
}

long PeakKib(const std::vector<Timing>& timings) {
  long peak = 0;
  for (const Timing& timing : timings) peak = std::max(peak, timing.peak_kib);
  return peak;
}

}  // namespace

int main(int argc, char** argv) {
  long records = 5'000'000;
  std::filesystem::path parent = std::filesystem::temp_directory_path();
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--records") records = std::strtol(argv[i + 1], nullptr, 10);
    else if (flag == "--dir") parent = argv[i + 1];
    else if (flag == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
  }
  const double log_bytes = static_cast<double>(records) * 200;
  struct statvfs disk {};
  if (::statvfs(parent.c_str(), &disk) == 0) {
    const double room = static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize);
    if (room < log_bytes + 200e6) {
      std::printf("Not enough room in %s for a log of %ld records: %.0f MB needed, %.0f MB free.\n"
                  "Set a smaller log with --records N or another place with --dir DIR.\n",
                  parent.c_str(), records, (log_bytes + 200e6) / 1e6, room / 1e6);
      return 2;
    }
  }

  std::string pattern = (parent / "connbar-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  struct Log {
    std::string name;
    long records;
    std::filesystem::path board;
    std::vector<Timing> cat, floor, connbar, mapped;
  };
  std::vector<Log> logs = {{"1 record", 1, {}, {}, {}, {}, {}},
                           {"1 MB", 5'000, {}, {}, {}, {}, {}},
                           {"100 MB", 500'000, {}, {}, {}, {}, {}},
                           {std::to_string(static_cast<long>(log_bytes / 1e6)) + " MB", records,
                            {}, {}, {}, {}, {}}};
  const int null = ::open("/dev/null", O_WRONLY);
  for (Log& log : logs) {
    log.board = std::filesystem::path(pattern) / std::to_string(log.records);
    std::filesystem::create_directories(log.board);
    std::printf("Writing a BINLOG.PB of %ld records in %s\n", log.records, log.board.c_str());
    RunCommand({CONNBAR_MAKE_BOARD, log.board.string(), "--calls", std::to_string(log.records),
                "--chart-dir", ""},
               null);
    RunCommand({"cat", (log.board / "BINLOG.PB").string()}, null);  // warm the page cache
  }

  const std::vector<std::string> connbar = {CONNBAR_BINARY, "ALL"};
  std::vector<Timing> to_terminal;
  {
    PseudoTerminal terminal;
    for (int run = 0; run < runs; ++run) {
      for (Log& log : logs) {
        const std::string log_path = (log.board / "BINLOG.PB").string();
        const std::vector<std::string> env = {"PROBOARD=" + log.board.string(), "TERM=xterm"};
        std::vector<std::string> mapped_env = env;
        mapped_env.push_back("CONNBAR_SCAN=map");
        log.cat.push_back(RunCommand({"cat", log_path}, null));
        log.floor.push_back(RunCommand({CONNBAR_FLOOR, log_path, log.board.string()}, null));
        log.connbar.push_back(RunCommand(connbar, null, env, log.board.string()));
        log.mapped.push_back(RunCommand(connbar, null, mapped_env, log.board.string()));
      }
      const Log& big = logs.back();
      to_terminal.push_back(RunCommand(connbar, terminal.fd(),
                                       {"PROBOARD=" + big.board.string(), "TERM=xterm"},
                                       big.board.string()));
    }
  }

  std::printf("Best of %d runs, console on /dev/null; ratios to cat and to the floor:\n", runs);
  std::printf("  %-9s %10s %10s %10s %6s %6s %12s %6s %6s\n", "log", "cat", "floor", "connbar",
              "/cat", "/floor", "mapped", "/cat", "/floor");
  for (const Log& log : logs) {
    std::printf("  %-9s %8.2fms %8.2fms %8.2fms %6.2f %6.2f %10.2fms %6.2f %6.2f\n", log.name.c_str(),
                Best(log.cat) * 1e3, Best(log.floor) * 1e3, Best(log.connbar) * 1e3,
                Best(log.connbar) / Best(log.cat), Best(log.connbar) / Best(log.floor),
                Best(log.mapped) * 1e3, Best(log.mapped) / Best(log.cat),
                Best(log.mapped) / Best(log.floor));
  }
  std::printf("  %-9s connbar on a pseudo-terminal %8.2fms, ratio to cat %.2f\n",
              logs.back().name.c_str(), Best(to_terminal) * 1e3, Best(to_terminal) / Best(logs.back().cat));
  std::printf("Peak resident memory (KiB):\n  %-9s %10s %10s %10s %12s\n", "log", "cat", "floor",
              "connbar", "mapped");
  for (const Log& log : logs) {
    std::printf("  %-9s %10ld %10ld %10ld %12ld\n", log.name.c_str(), PeakKib(log.cat),
                PeakKib(log.floor), PeakKib(log.connbar), PeakKib(log.mapped));
  }
  std::filesystem::remove_all(pattern);
  return 0;
}
