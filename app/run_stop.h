#ifndef CONNBAR_APP_RUN_STOP_H_
#define CONNBAR_APP_RUN_STOP_H_

#include <optional>
#include <string>

namespace connbar {

// A failure that stops the run, as the app decides from the stage it met
// it in: its run-time error number (also the exit code), where it
// happened, and what went wrong in the sysop's words. The run's one edge
// turns it into "Runtime error N at WHERE." and a "connbar: " line.
//
// Every failure is one of two tiers. A note: the run goes on without what
// failed (a board file not read, a chart that cannot be made is skipped)
// and the note makes the exit code 1. A stop: what was begun cannot be
// finished soundly (a log broken while it is read, a chart whose write
// or replace failed, the console gone), so the run ends at once, every
// bulletin as it was. Below the app a failure is only a kind and the
// system's reason; which tier it is, and its words, are decided here.
struct RunStop {
  int error_number = 0;
  std::string where;
  std::string reason;
};

using MaybeStop = std::optional<RunStop>;

}  // namespace connbar

#endif  // CONNBAR_APP_RUN_STOP_H_
