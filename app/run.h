#ifndef CONNBAR_APP_RUN_H_
#define CONNBAR_APP_RUN_H_

#include <string>
#include <vector>

#include "base/clock.h"
#include "base/console.h"
#include "base/environment.h"
#include "base/file_system.h"

namespace connbar {

// What a run is given from outside: main hands in the real console, clocks,
// environment and file system, tests their own.
struct World {
  std::vector<std::string> params;
  EnvironmentLookup environment;
  WallClock clock;
  SteadyClock steady_clock;
  Console& console;
  FileSystem& files;
  ErrorLineWriter error_lines;
};

// The whole run, from the cleared console to the summary. Returns the exit
// code of every end: 0 for the screens and a completed run, the error
// number of a failure that stopped it, whose "Runtime error N at WHERE." is
// then the last line on the error stream. What degraded silently (a board
// file not found, a chart not written) is told there in "connbar: " lines.
int RunConnbar(World& world);

}  // namespace connbar

#endif  // CONNBAR_APP_RUN_H_
