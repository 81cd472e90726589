#ifndef CONNBAR_APP_COMMAND_LINE_H_
#define CONNBAR_APP_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

#include "base/host_kind.h"
#include "chart/chart_layout.h"

namespace connbar {

// A note on the command line of a run that goes on all the same. A usage
// error (a single word that is no layout, no layout word at all) makes the
// exit status 2; a hint (words after a keyword that are not used, List
// words that are no rate) does not change it.
struct CommandLineNote {
  std::string text;
  bool usage_error = false;
};

// What the command line asks for, read once before anything else is done.
struct Request {
  enum class Kind {
    kRun,          // a run, with the layout its words choose
    kHelp,         // --help, -h (and /? on Windows) anywhere before "--"
    kShowVersion,  // --version, -V anywhere before "--"
    kUsageError,   // an option connbar does not know: nothing is done
  };
  Kind kind = Kind::kRun;
  // The layout words: every word but the options and the "--" that ends them.
  std::vector<std::string> words;
  // The layout they choose; none when no word or a single word that is no
  // layout, and then no chart is written.
  std::optional<ChartLayout> layout;
  // The notes of a run, or the one note of a usage error.
  std::vector<CommandLineNote> notes;
};

Request ReadCommandLine(const std::vector<std::string>& words, HostKind host);

// The layout that layout words choose: "ALL", "FOUND" or "NORM" as the
// first word (exactly, with case), else List for two or more words, each a
// row, else none.
std::optional<ChartLayout> SelectChartMode(const std::vector<std::string>& words);

}  // namespace connbar

#endif  // CONNBAR_APP_COMMAND_LINE_H_
