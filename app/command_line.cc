#include "app/command_line.h"

namespace connbar {

Request RequestOf(const std::vector<std::string>& params, bool dos_style_options) {
  if (params.empty()) return Request::kRun;
  const std::string& first = params[0];
  if (first == "--help" || first == "-h" || (dos_style_options && first == "/?")) return Request::kHelp;
  if (first == "--version") return Request::kShowVersion;
  return Request::kRun;
}

std::vector<std::string> CommandLineHints(const std::vector<std::string>& params,
                                          std::optional<ChartMode> mode) {
  std::vector<std::string> hints;
  if (params.empty()) return hints;
  if (!mode) {
    hints.push_back("no chart written: " + params[0] +
                    " is no layout; layouts are ALL, NORM, FOUND in capitals, or two or more rates");
  } else if (*mode != ChartMode::List && params.size() > 1) {
    std::string ignored;
    for (std::size_t i = 1; i < params.size(); ++i) ignored += (i > 1 ? " " : "") + params[i];
    hints.push_back("ignored after " + params[0] + ": " + ignored);
  } else if (*mode == ChartMode::List) {
    for (const std::string& word : params) {
      if (!ParseRateText(word)) hints.push_back(word + " is no rate; its row shows 0 calls");
    }
  }
  return hints;
}

}  // namespace connbar
