#ifndef CONNBAR_APP_COMMAND_LINE_H_
#define CONNBAR_APP_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_layout.h"

namespace connbar {

// What the first word asks for: --help and -h (and /? where options are
// DOS-style, on Windows), --version, or a run.
enum class Request { kRun, kHelp, kShowVersion };
Request RequestOf(const std::vector<std::string>& params, bool dos_style_options);

// What the sysop may have meant otherwise, for a run that goes on all the
// same: a single word that is no layout, words after a keyword that are
// not used, List words that are no rate.
std::vector<std::string> CommandLineHints(const std::vector<std::string>& params,
                                          std::optional<ChartMode> mode);

}  // namespace connbar

#endif  // CONNBAR_APP_COMMAND_LINE_H_
