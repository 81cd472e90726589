/*
 * Starts the built binary as a child process with its output sent to files or pipes, and collects
 * its exit code and texts. The constructor prepares arguments, environment and pipes before fork;
 * the child then sets up its descriptors and execs. EndsWithin polls a second pipe that closes
 * with the run, and Wait reaps the child and reads the captures. Both note the reaping, in status_
 * or pid_, so that the destructor kills just a run not yet reaped.
 */
#include "testing/run_binary_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace connbar::testing {

bool HaveFaketime() { return ::access("/usr/bin/faketime", X_OK) == 0; }
std::string HostProboardExample() { return "PROBOARD=/home/sysop/dos/pb"; }
bool ComparesChartsUnpinned() { return false; }

StartedRun::StartedRun(const RunOptions& options) : options_(options), capture_(std::make_unique<TempDir>()) {
  // The words go from the outermost program to the innermost, with the binary's own arguments
  // last. execve does not search PATH, so the first word has to be a path.
  std::vector<std::string> argv = options.wrapper;
  if (options.faketime) argv.insert(argv.end(), {"/usr/bin/faketime", *options.faketime});
  for (const std::string& word : TargetEmulator()) argv.push_back(word);
  argv.push_back(CONNBAR_BINARY);
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  // Built from the options and the target's locales; nothing is taken over from the test program's
  // own environment.
  std::vector<std::string> envp;
  for (const auto& [name, value] : options.env) envp.push_back(name + "=" + value);
  if (!TargetLocales().empty() && !options.env.contains("LOCPATH"))
    envp.push_back("LOCPATH=" + TargetLocales());

  const std::string out_path =
      options.stdout_path ? options.stdout_path->string() : (*capture_ / "out").string();
  const std::string err_path = (*capture_ / "err").string();
  const bool piped =
      options.stdout_to_closed_pipe || options.stdout_lines_read >= 0 || options.stdout_to_full_pipe;
  int pipe_ends[2] = {-1, -1};
  if (piped && ::pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
  if (options.stdout_to_full_pipe) {
    // Non-blocking writes fill the pipe until one fails, instead of hanging here. The child shares
    // this flag through the open pipe, so it is put back and the run's own writes block.
    const int flags = ::fcntl(pipe_ends[1], F_GETFL);
    ::fcntl(pipe_ends[1], F_SETFL, flags | O_NONBLOCK);
    const std::string filler(4096, 'x');
    while (::write(pipe_ends[1], filler.data(), filler.size()) > 0) {
    }
    ::fcntl(pipe_ends[1], F_SETFL, flags);
  }
  // Closed before fork, so that the pipe has no reader when the run first writes.
  if (options.stdout_to_closed_pipe) {
    ::close(pipe_ends[0]);
    pipe_ends[0] = -1;
  }

  // A pipe whose only writer is the run: it reads as ended once the run
  // and whatever it started are gone, an event poll can wait for on every
  // POSIX host.
  int ended[2] = {-1, -1};
  if (::pipe(ended) != 0) throw std::runtime_error("pipe failed");
  ::fcntl(ended[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(ended[1], F_SETFD, FD_CLOEXEC);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::fcntl(ended[1], F_SETFD, 0);  // the run's own copy is kept across exec
    if (options.stderr_is_journal) {
      struct stat status {};
      const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err_fd < 0 || ::fstat(err_fd, &status) != 0) ::_exit(126);
      ::close(err_fd);
      // Opening the err file again below with O_TRUNC keeps its inode, so these numbers still
      // match it.
      envp.push_back("JOURNAL_STREAM=" + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino));
    }
    // The pointers lead into argv and envp, so they are taken after the last entry is added: a
    // later push_back could move the strings.
    std::vector<char*> raw_argv, raw_envp;
    for (auto& arg : argv) raw_argv.push_back(arg.data());
    raw_argv.push_back(nullptr);
    for (auto& entry : envp) raw_envp.push_back(entry.data());
    raw_envp.push_back(nullptr);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = piped ? pipe_ends[1] : ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(options.stderr_with_stdout ? out : err, 2);
    // The child's copy would count as a reader, and the run would meet no broken pipe once the
    // test closes its end.
    if (pipe_ends[0] >= 0) ::close(pipe_ends[0]);
    if (options.file_size_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                         static_cast<rlim_t>(options.file_size_limit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Comes after the opens, so a relative stdout_path is resolved from the test's folder, not
    // from cwd.
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
    ::execve(raw_argv[0], raw_argv.data(), raw_envp.data());
    ::_exit(127);
  }
  ::close(ended[1]);
  ended_read_ = ended[0];
  if (piped) ::close(pipe_ends[1]);
  pipe_read_ = pipe_ends[0];
}

StartedRun::~StartedRun() {
  if (pipe_read_ >= 0) ::close(pipe_read_);
  if (ended_read_ >= 0) ::close(ended_read_);
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool StartedRun::EndsWithin(std::chrono::milliseconds time) {
  if (status_) return true;
  // The run's end closes the last writer of its pipe: one wait, one deadline.
  pollfd ended{ended_read_, POLLIN, 0};
  const int ready = ::poll(&ended, 1, static_cast<int>(time.count()));
  if (ready <= 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, 0) == pid_) status_ = status;
  return true;
}

RunResult StartedRun::Wait() {
  RunResult result;
  if (pipe_read_ >= 0) {
    // The reader takes its lines and goes, as `head` does.
    int lines = 0;
    char byte = 0;
    // Read byte by byte, to stop right after the last line wanted; a count of 0 or less reads
    // nothing.
    while (lines < options_.stdout_lines_read && ::read(pipe_read_, &byte, 1) == 1) {
      result.out += byte;
      if (byte == '\n') ++lines;
    }
    ::close(pipe_read_);
    pipe_read_ = -1;
  }
  int status = status_.value_or(0);
  // EndsWithin may have reaped the child already, and its status can be had just once.
  if (!status_) ::waitpid(pid_, &status, 0);
  pid_ = -1;
  // A run ended by SIGKILL (9) gives 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const bool captured = !options_.stdout_path && !options_.stdout_to_closed_pipe &&
                        options_.stdout_lines_read < 0 && !options_.stdout_to_full_pipe;
  if (captured) result.out = ReadFile(*capture_ / "out");
  result.err = ReadFile(*capture_ / "err");
  return result;
}

RunResult RunConnbarBinary(const RunOptions& options) { return StartedRun(options).Wait(); }

}  // namespace connbar::testing
