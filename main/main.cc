// connbar: charts the connect rates of a ProBoard board's callers.

#include <clocale>
#include <memory>

#include "app/run.h"
#include "platform/host_file_system.h"
#include "platform/interruption.h"
#include "platform/local_clock.h"
#include "platform/process.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  using namespace connbar;
  // The one locale setting of the program: what the terminal can show.
  std::setlocale(LC_CTYPE, "");
  InstallInterruptionHandlers();
  // Every failure from here on ends at the run's one edge, RunConnbar.
  const std::unique_ptr<Console> console = OpenStandardConsole();
  const std::unique_ptr<FileSystem> files = MakeHostFileSystem();
  const std::unique_ptr<Interruptions> interruptions = MakeHostInterruptions();
  World world{CommandLineParameters(argc, argv),
              EnvironmentVariable,
              CurrentLocalTime,
              [] { return std::chrono::steady_clock::now(); },
              *console,
              *files,
              *interruptions,
              ThisProcessIdentity(),
              UserName,
              WriteErrorLine,
              ThisHost(),
              ThisHostEncoding(),
              {UniqueBits, SecondsNow}};
  return RunConnbar(world);
}
