// connbar: charts the connect rates of a ProBoard board's callers.

#include <clocale>
#include <filesystem>
#include <memory>

#include "app/run.h"
#include "platform/host_file_system.h"
#include "platform/interruption.h"
#include "platform/local_clock.h"
#include "platform/process.h"
#include "platform/standard_streams.h"

namespace {

// The folder relative file names are taken against, as host text; empty
// when the system cannot say.
std::string CurrentFolder(connbar::FileSystem& files) {
  std::error_code failed;
  const std::filesystem::path folder = std::filesystem::current_path(failed);
  return failed ? std::string() : files.HostPathText(folder);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace connbar;
  // The one locale setting of the program: what the terminal can show.
  std::setlocale(LC_CTYPE, "");
  InstallInterruptionHandlers();
  // Every failure from here on ends at the run's one edge, RunConnbar.
  const std::unique_ptr<Console> console = OpenStandardConsole();
  const std::unique_ptr<FileSystem> files = MakeHostFileSystem();
  const std::unique_ptr<Interruptions> interruptions = MakeHostInterruptions();
  World world{.params = CommandLineParameters(argc, argv),
              .environment = EnvironmentVariable,
              .clock = CurrentLocalTime,
              .steady_clock = [] { return std::chrono::steady_clock::now(); },
              .pause = PauseFor,
              .console = *console,
              .files = *files,
              .interruptions = *interruptions,
              .identity = ThisProcessIdentity(),
              .user_name = UserName,
              .error_lines = WriteErrorLine,
              .host = ThisHost(),
              .host_text = ThisHostEncoding(),
              .names = {UniqueBits, SecondsNow},
              .current_folder = CurrentFolder(*files)};
  return RunConnbar(world);
}
