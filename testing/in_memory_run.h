#ifndef CONNBAR_TESTING_IN_MEMORY_RUN_H_
#define CONNBAR_TESTING_IN_MEMORY_RUN_H_

// The whole run in memory, as the tests of each of its stages drive it: a
// board of a fake file system, a recording console and the error lines.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/run.h"
#include "testing/expected_screens.h"
#include "testing/fake_file_system.h"
#include "testing/fake_interruptions.h"
#include "testing/faulty_file_system.h"
#include "testing/recording_console.h"
#include "testing/test_util.h"

namespace connbar::testing {

inline const std::string kInMemoryRule(80, '\xC4');

// A run in memory: a board at /board (or where PROBOARD says) whose charts
// go to /board/TXT/, a recording console and the error lines it writes.
class InMemoryRun : public ::testing::Test {
 protected:
  void WriteBoard(const std::string& log, const std::string& chart_dir = "/board/TXT/") {
    files.AddFile("/board/CONFIG.PRO", ConfigRecord(chart_dir));
    files.AddFile("/board/BINLOG.PB", log);
    files.AddDirectory("/board/TXT");
  }

  int Run(std::vector<std::string> params, RecordingConsole& on) {
    World world{
        .params = std::move(params),
        .environment = [this](const std::string& name) -> std::optional<std::string> {
          const auto it = variables.find(name);
          if (it == variables.end()) return std::nullopt;
          return it->second;
        },
        .clock = [this]() -> Result<LocalTime> {
          clock_read_after.push_back(files.log.size());
          return clock;
        },
        .steady_clock = [] { return std::chrono::steady_clock::time_point{}; },
        .pause = RecordedPause(files),
        .console = on,
        .files = faulty,
        .interruptions = interruptions,
        .identity = identity,
        .user_name = [](std::uint32_t user) { return user == 0 ? std::string("root") : std::string(); },
        .error_lines =
            [this](std::string_view line, LinePriority priority) {
              error_lines.emplace_back(line);
              priorities.push_back(priority);
            },
        .host = host,
        .host_text = HostEncoding::kCp437,
        .names = {},
        .current_folder = "/"};
    return RunConnbar(world);
  }

  int Run(std::vector<std::string> params) { return Run(std::move(params), console); }

  std::map<std::string, std::string> variables = {{"PROBOARD", "/board"}};
  Result<LocalTime> clock = LocalTime{1995, 3, 5, 9, 7};
  std::vector<std::size_t> clock_read_after;  // how many file calls were logged at each reading
  FakeFileSystem files;
  FaultyFileSystem faulty{files};
  FakeInterruptions interruptions;
  ProcessIdentity identity{4242, true, 1000, 0644};
  RecordingConsole console;
  std::vector<std::string> error_lines;
  std::vector<LinePriority> priorities;
  HostKind host = HostKind::kPosix;
};

inline const std::string kMissingVariableScreen = "[clear][yellow blink]" +
                                                  Lines(kMissingVariableLines, "|", 0, 0) + "[yellow]" +
                                                  Lines(kMissingVariableLines, "|", 1) + "[finish]";

// The lines of a screen the recording console logged, colours left out.
inline std::vector<std::string> ScreenLines(std::string log) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i] == '[') {
      i = log.find(']', i);
    } else if (log[i] == '|') {
      lines.push_back(line);
      line.clear();
    } else {
      line += log[i];
    }
  }
  return lines;
}

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_IN_MEMORY_RUN_H_
