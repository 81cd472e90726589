#ifndef CONNBAR_APP_COMMAND_LINE_H_
#define CONNBAR_APP_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

#include "base/host_kind.h"
#include "chart/chart_layout.h"

namespace connbar {

// What the first word asks for: --help and -h (and /? on Windows),
// --version, or a run.
enum class Request { kRun, kHelp, kShowVersion };
Request RequestOf(const std::vector<std::string>& params, HostKind host);

// A note on the command line of a run that goes on all the same. A usage
// error (a single word that is no layout, an option connbar does not know)
// makes the exit status 2; a hint (words after a keyword that are not used,
// List words that are no rate) does not change it.
struct CommandLineNote {
  std::string text;
  bool usage_error = false;
};
std::vector<CommandLineNote> CommandLineNotes(const std::vector<std::string>& params,
                                              std::optional<ChartMode> mode, HostKind host);

}  // namespace connbar

#endif  // CONNBAR_APP_COMMAND_LINE_H_
