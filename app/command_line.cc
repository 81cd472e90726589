#include "app/command_line.h"

namespace connbar {
namespace {

constexpr char kSeeHelp[] = "; see connbar --help";

// A word that has the form of an option on this host.
bool LooksLikeOption(const std::string& word, HostKind host) {
  return word.size() > 1 && (word[0] == '-' || (host == HostKind::kWindows && word[0] == '/'));
}

std::string NoLayout(const std::string& word) {
  if (ParseRateText(word)) {
    return "no chart written: " + word +
           ": one rate is no layout: name two or more rates, or ALL, NORM, FOUND" + kSeeHelp;
  }
  return "no chart written: " + word +
         " is no layout; layouts are ALL, NORM, FOUND in capitals, or two or more rates" + kSeeHelp;
}

}  // namespace

Request RequestOf(const std::vector<std::string>& params, HostKind host) {
  if (params.empty()) return Request::kRun;
  const std::string& first = params[0];
  if (first == "--help" || first == "-h" || (host == HostKind::kWindows && first == "/?")) {
    return Request::kHelp;
  }
  if (first == "--version") return Request::kShowVersion;
  return Request::kRun;
}

std::vector<CommandLineNote> CommandLineNotes(const std::vector<std::string>& params,
                                              std::optional<ChartMode> mode, HostKind host) {
  std::vector<CommandLineNote> notes;
  if (params.empty()) return notes;
  if (!mode) {
    if (!LooksLikeOption(params[0], host)) notes.push_back({NoLayout(params[0]), true});
  } else if (*mode != ChartMode::List && params.size() > 1) {
    std::string ignored;
    for (std::size_t i = 1; i < params.size(); ++i) ignored += (i > 1 ? " " : "") + params[i];
    notes.push_back({"ignored after " + params[0] + ": " + ignored});
  } else if (*mode == ChartMode::List) {
    for (const std::string& word : params) {
      if (!ParseRateText(word) && !LooksLikeOption(word, host)) {
        notes.push_back({word + " is no rate; its row shows 0 calls"});
      }
    }
  }
  for (const std::string& word : params) {
    if (LooksLikeOption(word, host)) notes.push_back({word + " is no option of connbar" + kSeeHelp, true});
  }
  return notes;
}

}  // namespace connbar
