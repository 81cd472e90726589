// End-to-end runs of what only the OS shows about temporary charts:
// signals at the moment a chart is being put in place, a console nobody
// reads, a rename that fails, file-size limits, nodes that share a process
// id or run their clocks ahead. Each moment is brought about by the OS's
// own means (strace delays or fails one system call), never by chance.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "testing/e2e_fixture.h"
#include "testing/run_binary_posix.h"
#include "testing/trace_stream_posix.h"

namespace connbar {
namespace {

using namespace connbar::testing;
using namespace std::chrono_literals;

bool Runs(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// strace that can trace here (a container may forbid it), on a program of
// this machine: under an emulator it would see the emulator's own calls.
bool HaveStrace() { return TargetEmulator().empty() && Runs("strace -f -qq -e trace=none true"); }

#define CONNBAR_NEED(tool, have, why)                                                                     \
  do {                                                                                                    \
    if (!(have))                                                                                          \
      GTEST_SKIP() << tool " cannot run here" << (TargetEmulator().empty() ? "" : " (under an emulator)") \
                   << ": this test " why;                                                                 \
  } while (false)

// The run under strace with the arguments given (its trace to /dev/null
// unless they say where), after any wrapper the options have already. A
// sanitizer build's leak check cannot run under ptrace, and is left out there.
RunOptions UnderStrace(RunOptions options, std::vector<std::string> arguments) {
  options.wrapper.insert(options.wrapper.end(), {"/usr/bin/strace", "-f", "-qq"});
  if (std::find(arguments.begin(), arguments.end(), "-o") == arguments.end()) {
    options.wrapper.insert(options.wrapper.end(), {"-o", "/dev/null"});
  }
  options.wrapper.insert(options.wrapper.end(), arguments.begin(), arguments.end());
  options.env["ASAN_OPTIONS"] += ":detect_leaks=0";
  return options;
}

// strace arguments that stop connbar (SIGSTOP) as the named system call
// returns, at its first match or the when-th; with an error, the call fails
// with it instead of running (EINTR: connbar makes it again once it goes on).
std::vector<std::string> StopAt(const std::string& calls, int when = 1, const std::string& error = "") {
  return {"-e", "trace=" + calls, "-e",
          "inject=" + calls + ":" + (error.empty() ? "" : "error=" + error + ":") +
              "signal=SIGSTOP:when=" + std::to_string(when)};
}

// A run under strace that stands still where StopAt stops it, until the
// test has done what it does there: Stopped() waits for strace to tell of
// the stop, an event that lasts, so no moment can be missed.
class HeldRun {
 public:
  HeldRun(const RunOptions& options, std::vector<std::string> strace_arguments)
      : run_(WithTrace(options, std::move(strace_arguments), trace_.path())) {}
  ~HeldRun() {
    if (!waited_ && pid_ > 0) ::kill(pid_, SIGKILL);  // a test that failed while it stood still
  }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;

  // Whether connbar has stopped at the held call, as strace tells; false
  // when it never came there. strace names the process at the line's start.
  bool Stopped() {
    const std::optional<std::string> stop = trace_.WaitForLine("--- stopped by SIGSTOP ---", 10s);
    if (!stop) return false;
    pid_ = static_cast<pid_t>(std::stol(*stop));
    return true;
  }
  void Signal(int signal_number) const { ::kill(pid_, signal_number); }
  RunResult ContinueAndWait() {
    Signal(SIGCONT);
    waited_ = true;
    return run_.Wait();
  }

 private:
  static RunOptions WithTrace(const RunOptions& options, std::vector<std::string> arguments,
                              const std::filesystem::path& trace) {
    arguments.insert(arguments.begin(), {"-o", trace.string()});
    return UnderStrace(options, std::move(arguments));
  }

  TraceStream trace_;
  StartedRun run_;
  pid_t pid_ = -1;
  bool waited_ = false;
};

class TemporaryChartRun : public ConnbarRun {
 protected:
  void SetUp() override {
    ConnbarRun::SetUp();
    WriteBoard(LogRecords(kSixCalls));
    WriteFile(board / "charts/CONNBAR.ASC", "old ascii");
    WriteFile(board / "charts/CONNBAR.ANS", "old ansi");
  }

  std::set<std::string> Temporaries() const {
    std::set<std::string> names;
    for (const std::string& name : FileNames(board / "charts")) {
      if (name.starts_with(".connbar-")) names.insert(name);
    }
    return names;
  }

  void ExpectOldBulletinsAndNoTemporary() const {
    EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ASC"), "old ascii");
    EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ANS"), "old ansi");
    EXPECT_EQ(Temporaries(), std::set<std::string>{});
  }
};

// The number among a run's calls of one kind (a sanitizer build makes some
// of its own) of the first whose line holds marker, from a run traced
// beforehand: the runs are alike.
int CallNumber(const RunOptions& options, const std::filesystem::path& trace, const std::string& call,
               const std::string& marker) {
  RunConnbarBinary(UnderStrace(options, {"-o", trace.string(), "-e", "trace=" + call}));
  std::istringstream lines(ReadFile(trace));
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(call + "(") == std::string::npos || line.find("resumed") != std::string::npos) continue;
    ++number;
    if (line.find(marker) != std::string::npos) return number;
  }
  return 0;
}

// The number among a run's openat calls of the one that creates the first
// temporary chart.
int TemporaryOpenNumber(const RunOptions& options, const std::filesystem::path& trace) {
  return CallNumber(options, trace, "openat", ".connbar-");
}

// The signal comes as the open that creates the temporary returns (connbar
// stopped there): the file exists, and its name may not yet be registered
// for removal. The signal waits until it is.
TEST_F(TemporaryChartRun, ASignalAsTheTemporaryIsCreatedLeavesNoTemporary) {
  CONNBAR_NEED("strace", HaveStrace(), "holds one system call up");
  const TempDir traces;
  RunOptions options = Options({"ALL"});
  const int open_number = TemporaryOpenNumber(options, traces / "trace");
  ASSERT_GT(open_number, 0) << "no temporary chart was opened";
  WriteFile(board / "charts/CONNBAR.ASC", "old ascii");
  WriteFile(board / "charts/CONNBAR.ANS", "old ansi");
  HeldRun run(options, StopAt("openat", open_number));
  ASSERT_TRUE(run.Stopped()) << "connbar never opened its temporary chart";
  ASSERT_EQ(Temporaries().size(), 1u) << "the temporary chart did not appear";
  run.Signal(SIGTERM);
  EXPECT_EQ(run.ContinueAndWait().exit_code, 128 + SIGTERM);
  ExpectOldBulletinsAndNoTemporary();
}

// A create that meets another node's name (EEXIST, injected) with a signal
// coming at that moment: interruptions are held back until the create has
// answered and the name is given back, so the handler never removes the
// name another node holds; the run then ends by the signal.
TEST_F(TemporaryChartRun, ASignalAtACreateThatMeetsATakenNameRemovesNothing) {
  CONNBAR_NEED("strace", HaveStrace(), "fails one system call and signals in it");
  WriteBoard(LogRecords(kSixCalls));
  const TempDir traces;
  const int open_number = TemporaryOpenNumber(Options({"ALL"}), traces / "first");
  ASSERT_GT(open_number, 0) << "connbar never opened a temporary chart";
  const std::filesystem::path trace = traces / "trace";
  const RunResult result = RunConnbarBinary(UnderStrace(
      Options({"ALL"}), {"-o", trace.string(), "-e", "trace=openat,unlink,unlinkat", "-e",
                         "inject=openat:error=EEXIST:signal=SIGTERM:when=" + std::to_string(open_number)}));
  EXPECT_EQ(result.exit_code, 128 + SIGTERM) << result.err;
  std::string taken;
  std::istringstream lines(ReadFile(trace));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("openat(") != std::string::npos && line.find("EEXIST") != std::string::npos &&
        line.find(".connbar-") != std::string::npos) {
      const std::size_t start = line.find(".connbar-");
      taken = line.substr(start, line.find('"', start) - start);
    }
  }
  ASSERT_FALSE(taken.empty()) << ReadFile(trace);
  const std::string trace_text = ReadFile(trace);
  for (const char* removal : {"unlink(", "unlinkat("}) {
    for (std::size_t at = trace_text.find(removal); at != std::string::npos;
         at = trace_text.find(removal, at + 1)) {
      const std::string call = trace_text.substr(at, trace_text.find('\n', at) - at);
      EXPECT_EQ(call.find(taken), std::string::npos) << "the other node's name was removed: " << call;
    }
  }
}

// Connbar stands still after the first chart's fsync: its temporary stands
// written in the folder, and the signal comes then.
class SignalWhilePutInPlace : public TemporaryChartRun, public ::testing::WithParamInterface<int> {};

TEST_P(SignalWhilePutInPlace, LeavesNoTemporary) {
  CONNBAR_NEED("strace", HaveStrace(), "holds one system call up");
  const int signal_number = GetParam();
  HeldRun run(Options({"ALL"}), StopAt("fsync"));
  ASSERT_TRUE(run.Stopped()) << "connbar never put a chart on the disk";
  ASSERT_EQ(Temporaries().size(), 1u) << "the temporary chart did not appear";
  run.Signal(signal_number);
  const RunResult result = run.ContinueAndWait();
  EXPECT_EQ(result.exit_code, 128 + signal_number);
  ExpectOldBulletinsAndNoTemporary();
}

INSTANTIATE_TEST_SUITE_P(EachHandledSignal, SignalWhilePutInPlace,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT));

// A hangup the caller has us ignore (nohup) stays ignored: the run goes on
// and puts its charts in place.
TEST_F(TemporaryChartRun, AnIgnoredHangupIsIgnored) {
  CONNBAR_NEED("strace", HaveStrace(), "holds one system call up");
  RunOptions options = Options({"ALL"});
  options.wrapper = {"/usr/bin/nohup"};  // strace goes after it
  HeldRun run(options, StopAt("fsync"));
  ASSERT_TRUE(run.Stopped()) << "connbar never put a chart on the disk";
  ASSERT_EQ(Temporaries().size(), 1u) << "the temporary chart did not appear";
  run.Signal(SIGHUP);
  EXPECT_EQ(run.ContinueAndWait().exit_code, 0);
  EXPECT_NE(ReadFile(board / "charts/CONNBAR.ASC"), "old ascii");
  EXPECT_NE(ReadFile(board / "charts/CONNBAR.ANS"), "old ansi");
  EXPECT_TRUE(Temporaries().empty());
}

#ifdef CONNBAR_LINUX_EXTENSIONS_EXPECTED
// A Linux build with the extensions on uses them: the temporaries' bits
// come from getrandom, and the log is read with a sequential advice.
TEST_F(TemporaryChartRun, TheLinuxBuildCallsWhatItsChecksFound) {
  CONNBAR_NEED("strace", HaveStrace(), "sees the system calls made");
  const TempDir traces;
  const std::filesystem::path trace = traces / "trace";
  RunConnbarBinary(UnderStrace(Options({"ALL"}), {"-o", trace.string(), "-e", "trace=getrandom,fadvise64"}));
  const std::string calls = ReadFile(trace);
  EXPECT_NE(calls.find("getrandom("), std::string::npos) << calls;
  EXPECT_NE(calls.find("POSIX_FADV_SEQUENTIAL"), std::string::npos) << calls;
}
#endif

// A failed rename is error 101, a disk gone read-only among them; only one
// refused for want of a right keeps the bulletin and lets the run go on.
TEST_F(TemporaryChartRun, AFailedRenameKeepsTheOldBulletinWithError101UnlessItWasRefused) {
  CONNBAR_NEED("strace", HaveStrace(), "fails one system call");
  const struct {
    const char* error;
    int exit_code;
    const char* err;
  } cases[] = {
      {"EIO", 101,
       "Runtime error 101 at WriteAsciiChart charts\\CONNBAR.ASC.\n"
       "connbar: charts/CONNBAR.ASC: Input/output error; the old bulletin is kept\n"},
      {"EROFS", 101,
       "Runtime error 101 at WriteAsciiChart charts\\CONNBAR.ASC.\n"
       "connbar: charts/CONNBAR.ASC: Read-only file system; the old bulletin is kept\n"},
      {"EPERM", 1,
       "connbar: cannot write charts/CONNBAR.ASC: replacing it was refused (Operation not permitted); the "
       "old "
       "bulletin is kept\n"
       "connbar: cannot write charts/CONNBAR.ANS: replacing it was refused (Operation not permitted); the "
       "old "
       "bulletin is kept\n"},
      {"EACCES", 1,
       "connbar: cannot write charts/CONNBAR.ASC: replacing it was refused (Permission denied); the old "
       "bulletin is kept\n"
       "connbar: cannot write charts/CONNBAR.ANS: replacing it was refused (Permission denied); the old "
       "bulletin is kept\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    SetUp();
    const RunResult result = RunConnbarBinary(
        UnderStrace(Options({"ALL"}), {"-e", "trace=rename,renameat,renameat2", "-e",
                                       std::string("inject=rename,renameat,renameat2:error=") + c.error}));
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.err, c.err);
    ExpectOldBulletinsAndNoTemporary();
  }
}

// A command line with an option connbar does not know is judged before
// anything else: no board file is so much as looked at, no bulletin
// touched, nothing drawn, with PROBOARD unset too.
TEST_F(TemporaryChartRun, AUsageErrorReadsAndWritesNothing) {
  CONNBAR_NEED("strace", HaveStrace(), "watches every call that names a file");
  for (const bool proboard_set : {true, false}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"ALL", "-x"}, {"9600", "14400", "--quiet"}, {"-q", "-v"}}) {
      SCOPED_TRACE(args.back());
      TempDir traces;
      RunOptions options = Options(args);
      if (!proboard_set) options.env.erase("PROBOARD");
      const RunResult result = RunConnbarBinary(
          UnderStrace(options, {"-e", "trace=%file,%desc", "-o", (traces / "trace").string()}));
      EXPECT_EQ(result.exit_code, 2);
      EXPECT_EQ(result.out, "");
      const std::string& word = args[0][0] == '-' ? args[0] : args.back();
      EXPECT_EQ(result.err, "connbar: " + word + " is no option of connbar; see connbar --help\n");
      const std::string trace = ReadFile(traces / "trace");
      EXPECT_EQ(trace.find(Dir() + "/"), std::string::npos) << trace;
      EXPECT_EQ(trace.find("BINLOG"), std::string::npos) << trace;
      EXPECT_EQ(trace.find("CONFIG"), std::string::npos) << trace;
      ExpectOldBulletinsAndNoTemporary();
    }
  }
}

// A console write that fails where both streams meet: the failure still
// begins a line of its own, after every whole row written before it.
TEST_F(TemporaryChartRun, InACombinedStreamAConsoleFailureBeginsALine) {
  CONNBAR_NEED("strace", HaveStrace(), "fails one write of stdout");
  RunOptions options = Options({"ALL"});
  options.stderr_with_stdout = true;
  TempDir traces;
  const int reading = CallNumber(options, traces / "trace", "write", "write(1, \"Reading");
  ASSERT_GT(reading, 0) << "no write of the Reading line";
  WriteFile(board / "charts/CONNBAR.ASC", "old ascii");  // the traced run replaced them
  WriteFile(board / "charts/CONNBAR.ANS", "old ansi");
  const RunResult result = RunConnbarBinary(UnderStrace(
      options, {"-e", "trace=write", "-e", "inject=write:error=EIO:when=" + std::to_string(reading)}));
  EXPECT_EQ(result.exit_code, 160);
  EXPECT_EQ(result.out, kBanner +
                            "Runtime error 160 at console output.\n"
                            "connbar: standard output: Input/output error\n");
  ExpectOldBulletinsAndNoTemporary();
}

// A full pipe nobody reads holds the run up in a write; a signal still
// ends it, as it asks.
TEST_F(TemporaryChartRun, ARunBlockedOnItsConsoleEndsBySignal) {
  CONNBAR_NEED("strace", HaveStrace(), "tells when the run is held up in its write");
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    RunOptions options = Options({"ALL"});
    options.env["FORCE_COLOR"] = "1";  // the terminal form: a colour reset to write on the signal
    options.stdout_to_full_pipe = true;
    // strace tells of the write to stdout it has begun: held up by the
    // full pipe, it shows only its start, after the process's number.
    TraceStream trace;
    StartedRun run(UnderStrace(options, {"-o", trace.path().string(), "-e", "trace=write"}));
    const std::optional<std::string> blocked = trace.WaitForCallStart("write(1, ", 10s);
    ASSERT_TRUE(blocked) << "the run never wrote to its console";
    ASSERT_EQ(::kill(static_cast<pid_t>(std::stol(*blocked)), signal_number), 0);
    EXPECT_TRUE(run.EndsWithin(5s)) << "the run did not end";
    EXPECT_EQ(run.Wait().exit_code, 128 + signal_number);
  }
}

// A file-size limit (ulimit -f, a quota) is a full disk, not a death by
// SIGXFSZ: error 101, the old bulletin whole and no temporary left.
TEST_F(TemporaryChartRun, AFileSizeLimitIsError101) {
  RunOptions options = Options({"ALL"});
  options.file_size_limit = 1000;
  const RunResult result = RunConnbarBinary(options);
  EXPECT_EQ(result.exit_code, 101);
  EXPECT_EQ(result.err,
            "Runtime error 101 at WriteAsciiChart charts\\CONNBAR.ASC.\n"
            "connbar: charts/CONNBAR.ASC: File too large; the old bulletin is kept\n");
  ExpectOldBulletinsAndNoTemporary();
}

// Nodes in containers are each process 1: another node's live temporary
// of that process id neither blocks nor is taken.
TEST_F(TemporaryChartRun, NodesWithOneProcessIdNeverRefuseEachOther) {
  CONNBAR_NEED("unshare --pid", Runs("unshare --pid --fork true"), "runs connbar as process 1");
  WriteFile(board / "charts/.connbar-1-1.tmp", "node B");
  WriteFile(board / "charts/.connbar-1-0000000000000001.tmp", "node C");
  RunOptions options = Options({"ALL"});
  options.wrapper = {"/usr/bin/unshare", "--pid", "--fork"};
  for (int run = 0; run < 2; ++run) {
    const RunResult result = RunConnbarBinary(options);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
  }
  EXPECT_NE(ReadFile(board / "charts/CONNBAR.ASC"), "old ascii");
  EXPECT_EQ(Temporaries(), (std::set<std::string>{".connbar-1-1.tmp", ".connbar-1-0000000000000001.tmp"}));
}

// A node whose clock runs a day ahead of the file server's still sees the
// live temporary of another node as fresh; one a day old by the server's
// clock goes.
TEST_F(TemporaryChartRun, StalenessIsJudgedByTheFileSystemsClock) {
  if (!HaveFaketime()) GTEST_SKIP() << "faketime is not installed: this test sets the clock ahead";
  WriteFile(board / "charts/.connbar-77-live.tmp", "another node");
  WriteFile(board / "charts/.connbar-78-killed.tmp", "a run killed outright");
  WriteFile(board / "charts/keep.tmp", "the sysop's");
  const auto two_days_ago = std::filesystem::file_time_type::clock::now() - 48h;
  std::filesystem::last_write_time(board / "charts/.connbar-78-killed.tmp", two_days_ago);
  std::filesystem::last_write_time(board / "charts/keep.tmp", two_days_ago);
  extra_env["NO_FAKE_STAT"] = "1";
  RunOptions options = Options({"ALL"});
  options.faketime = "25 hours";
  const RunResult result = RunConnbarBinary(options);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(Temporaries(), std::set<std::string>{".connbar-77-live.tmp"});
  EXPECT_TRUE(std::filesystem::exists(board / "charts/keep.tmp"));
}

// A log changed by the board while connbar stands still at one system call
// of its own: what the run then ends with.
class ChangingLogRun : public ConnbarRun {
 protected:
  RunResult RunWhileTheBoard(const std::function<void()>& change, const std::vector<std::string>& stop) {
    HeldRun run(Options({"ALL"}), stop);
    EXPECT_TRUE(run.Stopped()) << "connbar never came to the held call";
    change();
    return run.ContinueAndWait();
  }

  const std::string call = LogRecord(14400);
  const std::string host_log = (board / "BINLOG.PB").string();
};

// connbar's first read of the log, stopped in place of the read: once it
// goes on, it reads the log as the board has changed it.
std::vector<std::string> StopAtFirstReadOf(const std::string& path) {
  std::vector<std::string> arguments = StopAt("read", 1, "EINTR");
  arguments.insert(arguments.begin(), {"-P", path});
  return arguments;
}

TEST_F(ChangingLogRun, ALastRecordWrittenWholeWhileTheLogIsReadCountsNot) {
  CONNBAR_NEED("strace", HaveStrace(), "holds up the first read of the log");
  WriteBoard(LogRecords({2400, 9600}) + call.substr(0, 50));
  const RunResult result = RunWhileTheBoard(
      [&] { std::ofstream(board / "BINLOG.PB", std::ios::app | std::ios::binary) << call.substr(50); },
      StopAtFirstReadOf(host_log));
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("BINLOG.PB    2   done"), std::string::npos) << result.out;
}

TEST_F(ChangingLogRun, ALogCutShortWhileItIsReadIsError100) {
  CONNBAR_NEED("strace", HaveStrace(), "holds up the first read of the log");
  WriteBoard(LogRecords({2400, 9600}) + call.substr(0, 50));
  const RunResult result = RunWhileTheBoard([&] { std::filesystem::resize_file(board / "BINLOG.PB", 200); },
                                            StopAtFirstReadOf(host_log));
  EXPECT_EQ(result.exit_code, 100);
  EXPECT_EQ(result.err, "Runtime error 100 at ScanConnectLog " + Dir() + "\\BINLOG.PB.\nconnbar: " +
                            host_log + " shrank from 450 bytes to 200 bytes while it was read\n");
}

// The board finishes its record only after the whole log was read, while
// connbar gives it a moment (stopped after its first pause): a good log, no
// error 100, as on a machine with one CPU where the board runs late.
TEST_F(ChangingLogRun, ARecordFinishedWhileConnbarWaitsForItIsNoError) {
  CONNBAR_NEED("strace", HaveStrace(), "holds up connbar's first pause");
  WriteBoard(LogRecords({2400, 9600}) + call.substr(0, 8));
  const RunResult result = RunWhileTheBoard(
      [&] { std::ofstream(board / "BINLOG.PB", std::ios::app | std::ios::binary) << call.substr(8); },
      StopAt("nanosleep,clock_nanosleep"));
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("BINLOG.PB    2   done"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace connbar
