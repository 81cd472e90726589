// connbar_bench: how fast connbar reads a decades-long log, against the cost
// of just reading the file and against the least a run must do, in each
// state the page cache can hold the log in, and how much memory it takes.
//
//   connbar_bench [--records N] [--dir DIR] [--rounds K] [--cpu C]
//
// Writes into a new directory under DIR (the system's temporary directory by
// default; it must be on a disk, not tmpfs, for the cold and read-back
// states) a log of one record (the fixed cost of a run) and logs of N
// records (5,000,000 by default: 1 GB) in three states:
//   written   written in 8 KiB chunks, as make_board writes it, and warm;
//   appended  written one 200-byte record per write, as a live board does;
//   read back dropped from the page cache (posix_fadvise DONTNEED) and read
//             once, so that readahead fills the cache, often in large folios;
//   cold      dropped from the page cache before every run.
// Where /proc/kpageflags can be read (root), it reports how the cached log
// is held: the share of its pages in large folios and the largest folio.
// For each log it runs, in K interleaved rounds: `cat BINLOG.PB`;
// connbar_floor, which reads the log in blocks and durably replaces two
// 1 KB files in the chart folder; and `connbar ALL`, each with its output on
// /dev/null. Rows of their own time `connbar --activity --days 30 ALL` on
// the written and read-back logs (every record read whole), and the one
// record's run writing the SVG, Prometheus and JSON files too. It prints the minimum and the median time of
// each, the ratios of connbar's to cat's and the floor's, and the peak resident memory. It pins itself and
// what it runs to one CPU (the last, or --cpu C), prints the load before and after, each log's folios right
// before its rounds, and its noise: how far the medians of the two halves of a row's rounds differ. Cold
// rounds get three times as many rounds: they vary most.

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct Timing {
  double seconds = 0;
  long peak_kib = 0;  // peak resident memory
};

// Runs argv with stdout on out_fd (and stdin, stderr on /dev/null) and waits.
Timing RunCommand(const std::vector<std::string>& argv, int out_fd, const std::vector<std::string>& env = {},
                  const std::string& cwd = "") {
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

// Drops a file from the page cache: its dirty pages written first.
void DropFromPageCache(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// A log of records written one 200-byte write at a time, as a board
// appends a call, from the records of a log made already.
void AppendRecordByRecord(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
  std::vector<char> block(200 * 4096);
  for (;;) {
    const ssize_t got = ::read(in, block.data(), block.size());
    if (got <= 0) break;
    for (ssize_t at = 0; at + 200 <= got; at += 200) {
      if (::write(out, block.data() + at, 200) != 200) std::exit(1);
    }
  }
  ::close(in);
  ::close(out);
}

// How the page cache holds a file, from the page flags of the pages it maps
// to (root only): the share of its pages in large folios, and the largest.
std::string FolioReport(const std::filesystem::path& path) {
  const int kpageflags = ::open("/proc/kpageflags", O_RDONLY);
  const int pagemap = ::open("/proc/self/pagemap", O_RDONLY);
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::string report = "folios unknown (/proc/kpageflags needs root)";
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t size = std::min<std::size_t>(std::filesystem::file_size(path), 256u << 20);
  void* map = fd >= 0 && size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
  if (kpageflags >= 0 && pagemap >= 0 && map != MAP_FAILED) {
    constexpr int kCompoundHead = 15, kCompoundTail = 16;
    std::size_t pages = 0, in_large = 0, largest = 1, run = 0;
    volatile unsigned char sink = 0;
    for (std::size_t offset = 0; offset < size; offset += page) {
      sink =
          sink + static_cast<const unsigned char*>(map)[offset];  // mapped, not read from disk: it is cached
      std::uint64_t entry = 0, flags = 0;
      const auto virtual_page = (reinterpret_cast<std::uintptr_t>(map) + offset) / page;
      if (::pread(pagemap, &entry, 8, static_cast<off_t>(virtual_page * 8)) != 8) break;
      const std::uint64_t frame = entry & ((std::uint64_t{1} << 55) - 1);
      if (frame == 0 || ::pread(kpageflags, &flags, 8, static_cast<off_t>(frame * 8)) != 8) break;
      ++pages;
      const bool head = flags >> kCompoundHead & 1, tail = flags >> kCompoundTail & 1;
      if (head || tail) ++in_large;
      run = tail ? run + 1 : 1;
      largest = std::max(largest, run);
    }
    if (pages > 0) {
      char text[160];
      std::snprintf(text, sizeof text, "%.0f %% of its pages in large folios, the largest %zu KiB",
                    100.0 * static_cast<double>(in_large) / static_cast<double>(pages),
                    largest * page / 1024);
      report = text;
    }
  }
  if (map != MAP_FAILED) ::munmap(map, size);
  for (const int open_fd : {kpageflags, pagemap, fd}) {
    if (open_fd >= 0) ::close(open_fd);
  }
  return report;
}

std::vector<double> Seconds(const std::vector<Timing>& timings) {
  std::vector<double> seconds;
  for (const Timing& timing : timings) seconds.push_back(timing.seconds);
  return seconds;
}

double Min(std::vector<double> values) { return *std::min_element(values.begin(), values.end()); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The ratio of each round's two timings: a slow round of one program is
// set against the same round of the other, not against another round.
std::vector<double> RoundRatios(const std::vector<Timing>& numerator,
                                const std::vector<Timing>& denominator) {
  std::vector<double> ratios;
  for (std::size_t round = 0; round < numerator.size(); ++round) {
    ratios.push_back(numerator[round].seconds / denominator[round].seconds);
  }
  return ratios;
}

// How far the medians of the first and the second half of the rounds lie
// apart: a row whose noise is larger than the gap between two programs
// says nothing of that gap.
double Noise(const std::vector<double>& values) {
  if (values.size() < 2) return 0;
  const auto half = static_cast<std::ptrdiff_t>(values.size() / 2);
  const std::vector<double> first(values.begin(), values.begin() + half),
      second(values.begin() + half, values.end());
  return std::abs(Median(first) - Median(second));
}

// The load averages of /proc/loadavg, as printed there.
std::string Load() {
  std::ifstream loadavg("/proc/loadavg");
  std::string one, five, fifteen;
  if (!(loadavg >> one >> five >> fifteen)) return "unknown";
  return one + " " + five + " " + fifteen;
}

// This process, and what it starts, on one CPU: the rounds do not move
// between CPUs of different speed or load. Why not, when it cannot.
std::string PinTo(int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  if (::sched_setaffinity(0, sizeof set, &set) != 0)
    return "not pinned: " + std::string(std::strerror(errno));
  return "pinned to CPU " + std::to_string(cpu);
}

long PeakKib(const std::vector<Timing>& timings) {
  long peak = 0;
  for (const Timing& timing : timings) peak = std::max(peak, timing.peak_kib);
  return peak;
}

struct Log {
  std::string name;
  std::filesystem::path board;
  std::function<void(const std::filesystem::path&)> before_run;  // the page cache's state
  bool read_back = false;  // read into the page cache right before its own rounds
  std::vector<Timing> cat, floor, connbar;
  bool cold = false;               // dropped before every run: more rounds
  std::vector<std::string> words;  // connbar's command line
};

const std::vector<std::string> kAll = {"ALL"};
// Every record read whole, four more pairs of bulletins.
const std::vector<std::string> kActivity = {"--activity", "--days", "30", "ALL"};
// The three files for the web page and the monitoring, each a durable replace.
const std::vector<std::string> kReports = {"--svg",  "connbar.svg",  "--prom", "connbar.prom",
                                           "--json", "connbar.json", "ALL"};

}  // namespace

constexpr char kUsage[] =
    "usage: connbar_bench [--records N] [--dir DIR] [--rounds N] [--cpu C]\n"
    "Times cat, a floor program and connbar side by side on logs of N records\n"
    "(5000000) written in DIR (the temporary folder), in N interleaved rounds (21;\n"
    "three times as many for the cold log), pinned to CPU C (the last).\n";

int main(int argc, char** argv) {
  long records = 5'000'000;
  std::filesystem::path parent = std::filesystem::temp_directory_path();
  int rounds = 21;
  int cpu = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)) - 1;
  for (int i = 1; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc || (flag != "--records" && flag != "--dir" && flag != "--rounds" && flag != "--cpu")) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    if (flag == "--records")
      records = std::strtol(argv[i + 1], nullptr, 10);
    else if (flag == "--dir")
      parent = argv[i + 1];
    else if (flag == "--cpu")
      cpu = std::max(0, std::atoi(argv[i + 1]));
    else
      rounds = std::max(2, std::atoi(argv[i + 1]));
  }
  std::printf("Load before: %s; %s\n", Load().c_str(), PinTo(cpu).c_str());
  const double log_bytes = static_cast<double>(records) * 200;
  struct statvfs disk {};
  if (::statvfs(parent.c_str(), &disk) == 0) {
    const double room = static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize);
    if (room < 3 * log_bytes + 200e6) {
      std::printf(
          "Not enough room in %s for three logs of %ld records: %.0f MB needed, %.0f MB free.\n"
          "Set a smaller log with --records N or another place with --dir DIR.\n",
          parent.c_str(), records, (3 * log_bytes + 200e6) / 1e6, room / 1e6);
      return 2;
    }
  }
  std::string pattern = (parent / "connbar-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const std::filesystem::path root = pattern;
  const int null = ::open("/dev/null", O_WRONLY);
  const auto make_board = [&](const std::string& folder, long calls) {
    const std::filesystem::path board = root / folder;
    std::filesystem::create_directories(board);
    std::printf("Writing a BINLOG.PB of %ld records in %s\n", calls, board.c_str());
    RunCommand({CONNBAR_MAKE_BOARD, board.string(), "--calls", std::to_string(calls), "--chart-dir", ""},
               null);
    return board;
  };
  const auto warm = [&](const std::filesystem::path&) {};
  const auto cold = [&](const std::filesystem::path& log) { DropFromPageCache(log); };
  const std::string size = std::to_string(static_cast<long>(log_bytes / 1e6)) + " MB";

  std::vector<Log> logs;
  const std::filesystem::path one = make_board("one", 1);
  logs.push_back({"1 record", one, warm, false, {}, {}, {}, false, kAll});
  logs.push_back({"1 record, reports", one, warm, false, {}, {}, {}, false, kReports});
  const std::filesystem::path written = make_board("written", records);
  logs.push_back({size + ", written", written, warm, false, {}, {}, {}, false, kAll});
  logs.push_back({size + ", written, activity", written, warm, false, {}, {}, {}, false, kActivity});
  const std::filesystem::path appended = make_board("appended", 0);
  std::filesystem::copy_file(written / "CONFIG.PRO", appended / "CONFIG.PRO",
                             std::filesystem::copy_options::overwrite_existing);
  std::printf("Appending the same records one by one in %s\n", appended.c_str());
  AppendRecordByRecord(written / "BINLOG.PB", appended / "BINLOG.PB");
  logs.push_back({size + ", appended", appended, warm, false, {}, {}, {}, false, kAll});
  const std::filesystem::path read_back = make_board("read-back", records);
  DropFromPageCache(read_back / "BINLOG.PB");
  logs.push_back({size + ", read back", read_back, warm, true, {}, {}, {}, false, kAll});
  logs.push_back({size + ", read back, activity", read_back, warm, true, {}, {}, {}, false, kActivity});
  const std::filesystem::path cold_board = make_board("cold", records);
  logs.push_back({size + ", cold", cold_board, cold, false, {}, {}, {}, true, kAll});
  for (const Log& log : logs) {
    if (!log.read_back) RunCommand({"cat", (log.board / "BINLOG.PB").string()}, null);  // into the page cache
  }

  // Each log's rounds together, the three programs of a round in an order
  // rotated from round to round, so that none always runs first or last.
  for (Log& log : logs) {
    const std::filesystem::path log_path = log.board / "BINLOG.PB";
    if (log.read_back) {
      // Read back right before its rounds: a busy machine breaks its large
      // folios up within minutes.
      DropFromPageCache(log_path);
      RunCommand({"cat", log_path.string()}, null);
    }
    // The folios as they are right before the log's rounds.
    if (!log.cold && log.board != one) {
      std::printf("  %-22s %s\n", log.name.c_str(), FolioReport(log_path).c_str());
    }
    const std::vector<std::string> env = {"PROBOARD=" + log.board.string(), "TERM=xterm"};
    const std::function<void()> programs[] = {
        [&] {
          log.cat.push_back(RunCommand({"cat", log_path.string()}, null));
        },
        [&] {
          log.floor.push_back(RunCommand({CONNBAR_FLOOR, log_path.string(), log.board.string()}, null));
        },
        [&] {
          std::vector<std::string> command = {CONNBAR_BINARY};
          command.insert(command.end(), log.words.begin(), log.words.end());
          log.connbar.push_back(RunCommand(command, null, env, log.board.string()));
        },
    };
    const int log_rounds = log.cold ? 3 * rounds : rounds;
    for (int round = 0; round < log_rounds; ++round) {
      for (int k = 0; k < 3; ++k) {
        log.before_run(log_path);
        programs[(round + k) % 3]();
      }
    }
  }

  std::printf("Load after: %s\n", Load().c_str());
  std::printf(
      "%d interleaved rounds (order rotated; %d for the cold log), output on /dev/null; min and\n"
      "median of each program, and of connbar's ratio to cat and to the floor taken round by\n"
      "round, with the noise of each ratio (the medians of the two halves of the rounds, apart):\n",
      rounds, 3 * rounds);
  std::printf("  %-28s %17s %17s %17s %17s %17s\n", "log", "cat", "floor", "connbar", "to cat (noise)",
              "to floor (noise)");
  for (const Log& log : logs) {
    const std::vector<double> to_cat = RoundRatios(log.connbar, log.cat);
    const std::vector<double> to_floor = RoundRatios(log.connbar, log.floor);
    std::printf("  %-28s %7.2f %7.2f ms %7.2f %7.2f ms %7.2f %7.2f ms %5.2f %5.2f %5.2f %5.2f %5.2f %5.2f\n",
                log.name.c_str(), Min(Seconds(log.cat)) * 1e3, Median(Seconds(log.cat)) * 1e3,
                Min(Seconds(log.floor)) * 1e3, Median(Seconds(log.floor)) * 1e3,
                Min(Seconds(log.connbar)) * 1e3, Median(Seconds(log.connbar)) * 1e3, Min(to_cat),
                Median(to_cat), Noise(to_cat), Min(to_floor), Median(to_floor), Noise(to_floor));
  }
  std::printf("Peak resident memory (KiB):\n  %-28s %10s %10s %10s\n", "log", "cat", "floor", "connbar");
  for (const Log& log : logs) {
    std::printf("  %-28s %10ld %10ld %10ld\n", log.name.c_str(), PeakKib(log.cat), PeakKib(log.floor),
                PeakKib(log.connbar));
  }
  std::filesystem::remove_all(root);
  return 0;
}
