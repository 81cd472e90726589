#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "testing/test_util.h"

namespace connbar::testing {
bool HaveFaketime() { return ::access("/usr/bin/faketime", X_OK) == 0; }

RunResult RunConnbarBinary(const RunOptions& options) {
  std::vector<std::string> argv;
  if (options.faketime) {
    argv = {"/usr/bin/faketime", *options.faketime};
  }
  argv.push_back(CONNBAR_BINARY);
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  std::vector<std::string> envp;
  for (const auto& [name, value] : options.env) envp.push_back(name + "=" + value);

  TempDir capture;
  const std::string out_path =
      options.stdout_path ? options.stdout_path->string() : (capture / "out").string();
  const std::string err_path = (capture / "err").string();

  int pipe_ends[2] = {-1, -1};
  if (options.stdout_to_closed_pipe) {
    if (::pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
    ::close(pipe_ends[0]);
  }

  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> raw_argv, raw_envp;
    for (auto& arg : argv) raw_argv.push_back(arg.data());
    raw_argv.push_back(nullptr);
    for (auto& entry : envp) raw_envp.push_back(entry.data());
    raw_envp.push_back(nullptr);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = options.stdout_to_closed_pipe
                        ? pipe_ends[1]
                        : ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(126);
    ::execve(raw_argv[0], raw_argv.data(), raw_envp.data());
    ::_exit(127);
  }
  if (options.stdout_to_closed_pipe) ::close(pipe_ends[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  RunResult result;
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (!options.stdout_path && !options.stdout_to_closed_pipe) result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  return result;
}

}  // namespace connbar::testing
