#ifndef CONNBAR_APP_RUN_H_
#define CONNBAR_APP_RUN_H_

#include <string>
#include <vector>

#include "base/clock.h"
#include "base/console.h"
#include "base/environment.h"
#include "base/file_system.h"
#include "base/host_kind.h"
#include "base/host_text.h"
#include "base/interruptions.h"
#include "base/process_identity.h"

namespace connbar {

// What a run is given from outside: main hands in the real console, clocks,
// environment and file system, tests their own.
struct World {
  std::vector<std::string> params;
  EnvironmentLookup environment;
  WallClock clock;
  SteadyClock steady_clock;
  Pause pause;  // for a board still writing the last record of a file read
  Console& console;
  FileSystem& files;
  Interruptions& interruptions;
  ProcessIdentity identity;
  UserNameLookup user_name;
  ErrorLineWriter error_lines;
  HostKind host = HostKind::kPosix;
  HostEncoding host_text = HostEncoding::kCp437;  // how the environment, words and host paths are encoded
  TemporaryNameSources names = {};                // what temporaries' names are made of
  std::string current_folder = {};                // host text: what relative file names are taken against
};

// The whole run, from the cleared console to the summary, and its one edge:
// every end comes back as its exit code. 0 for a run that did all it was
// asked, the usage screen, --help and --version; 1 for a run that
// completed without doing all of it (PROBOARD not set, a board file not
// read, a bulletin not written); 2 for a command line that names no layout
// or an option connbar does not know; the error number of a failure that stopped
// it (203 when memory ran out, 217 for any other), whose "Runtime error N at
// WHERE." then stands on the error stream after the notes gathered so far.
// What went wrong is told there in "connbar: " lines.
int RunConnbar(World& world);

}  // namespace connbar

#endif  // CONNBAR_APP_RUN_H_
