#ifndef CONNBAR_APP_COMMAND_LINE_H_
#define CONNBAR_APP_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

#include "app/report_options.h"
#include "base/host_kind.h"
#include "chart/chart_layout.h"

namespace connbar {

// What the command line asks for, read once before anything else is done.
struct Request {
  enum class Kind {
    kRun,          // a run, with the layout its words choose
    kHelp,         // --help, -h (and /? on Windows) anywhere before "--"
    kShowVersion,  // --version, -V anywhere before "--"
    kUsageError,   // an option connbar does not know, or one given wrongly: nothing is done
  };
  Kind kind = Kind::kRun;
  // The layout words: every word but the options and the "--" that ends them.
  std::vector<std::string> words;
  // The layout they choose; none when no word or a single word that is no
  // layout, and then no chart is written.
  std::optional<ChartLayout> layout;
  // What makes the command line a usage error (exit status 2): an unknown
  // option, a single word that is no layout, no layout word at all. The
  // last two still show the summary or the usage screen.
  std::optional<std::string> usage_error;
  // Words that are not used (after a keyword, List words that are no
  // rate): said, without changing the exit status.
  std::vector<std::string> hints;
  // The options beyond the layout.
  ReportOptions options;
};

// current_folder (host text) is what relative file names are taken
// against, only to tell two that name one file.
Request ReadCommandLine(const std::vector<std::string>& words, HostKind host,
                        const std::string& current_folder = "");

}  // namespace connbar

#endif  // CONNBAR_APP_COMMAND_LINE_H_
