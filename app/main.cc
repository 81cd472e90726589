// connbar: charts the connect rates of a ProBoard board's callers.

#include <clocale>
#include <exception>
#include <memory>
#include <new>

#include "app/run.h"
#include "base/run_error.h"
#include "platform/clock.h"
#include "platform/host_file_system.h"
#include "platform/interruption.h"
#include "platform/process.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  using namespace connbar;
  // The one locale setting of the program: what the terminal can show.
  std::setlocale(LC_CTYPE, "");
  InstallInterruptionHandlers();
  // RunConnbar turns standard exceptions from its stages into exit codes itself, so these handlers
  // serve failures around them, such as in the setup below. std::bad_alloc is a std::exception:
  // its handler comes first, or it would exit 217 instead of 203.
  try {
    const std::unique_ptr<Console> console = OpenStandardConsole();
    // An unset variable or another spelling, such as "MAP", leaves map_logs off.
    const std::unique_ptr<FileSystem> files =
        MakeHostFileSystem({.map_logs = EnvironmentVariable("CONNBAR_SCAN") == "map"});
    // World refers to the console and the file system without owning them, so both are made before
    // it and outlive it.
    World world{CommandLineParameters(argc, argv),
                EnvironmentVariable,
                CurrentLocalTime,
                [] { return std::chrono::steady_clock::now(); },
                *console,
                *files,
                WriteErrorLine,
                DosStyleOptions()};
    return RunConnbar(world);
  } catch (const RunError& error) {
    WriteErrorLine(error.what());
    return error.number();
  } catch (const std::bad_alloc&) {
    WriteErrorLine(RunError(kHeapOverflow, "memory allocation").what());
    return kHeapOverflow;
  } catch (const std::exception& failure) {
    WriteErrorLine(RunError(kUnexpectedFailure, failure.what()).what());
    return kUnexpectedFailure;
  }
}
