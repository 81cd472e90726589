/*
 * Turns the words of the command line into one Request. ReadCommandLine first looks for help and
 * version, then sorts the words into options and layout words, and then has the options' files
 * checked for conflicts. Only without a usage error so far does it choose the layout, which
 * AddRunNotes needs set before it can add its own error or hints.
 */
#include "app/command_line.h"

#include "chart/layout_words.h"
#include "stats/rate_table.h"

namespace connbar {
namespace {

constexpr char kSeeHelp[] = "; see connbar --help";
constexpr char kEndOfOptions[] = "--";

// A word that has the form of an option on this host.
bool LooksLikeOption(const std::string& word, HostKind host) {
  // A lone "-" is too short to be an option and stays a layout word.
  return word.size() > 1 && (word[0] == '-' || (host == HostKind::kWindows && word[0] == '/'));
}

bool IsHelp(const std::string& word, HostKind host) {
  return word == "--help" || word == "-h" || (host == HostKind::kWindows && word == "/?");
}

bool IsVersion(const std::string& word) { return word == "--version" || word == "-V"; }

// A word as a note names it; an empty one is named, not left as a gap.
std::string Named(const std::string& word) { return word.empty() ? "an empty word" : word; }

std::string NoLayout(const std::string& word) {
  if (ParseRateText(word)) {
    return "no chart written: " + word + ": one rate is no layout: name two or more rates, or " +
           LayoutWordList() + kSeeHelp;
  }
  return "no chart written: " + Named(word) + " is no layout; layouts are " + LayoutWordList() +
         " in capitals, or two or more rates" + kSeeHelp;
}

// What the layout words leave to say: the usage error of no layout, or the
// hints on words that are not used.
void AddRunNotes(Request& request) {
  const std::vector<std::string>& words = request.words;
  const std::optional<ChartLayout>& layout = request.layout;
  if (words.empty()) {
    // Only the text is set: kind stays kRun, unlike after an error in the options.
    request.usage_error = "no layout given: name " + LayoutWordList() + " or two or more rates" + kSeeHelp;
  } else if (!layout) {
    request.usage_error = NoLayout(words[0]);
  } else if (layout->kind != LayoutKind::kList && words.size() > 1) {
    std::string ignored;
    // The space goes before every ignored word but the first: "ALL 9600 14400" gives "9600 14400".
    for (std::size_t i = 1; i < words.size(); ++i) ignored += (i > 1 ? " " : "") + words[i];
    request.hints.push_back("ignored after " + words[0] + ": " + ignored);
  } else if (layout->kind == LayoutKind::kList) {
    for (const ListRow& row : layout->list_rows) {
      if (!row.rate) request.hints.push_back(Named(row.label) + " is no rate; its row shows 0 calls");
    }
  }
}

}  // namespace

Request ReadCommandLine(const std::vector<std::string>& words, HostKind host,
                        const std::string& current_folder) {
  // Help and version win over everything before "--", whatever the words.
  for (const std::string& word : words) {
    if (word == kEndOfOptions) break;
    if (IsHelp(word, host) || IsVersion(word)) {
      Request asked;
      asked.kind = IsHelp(word, host) ? Request::Kind::kHelp : Request::Kind::kShowVersion;
      return asked;
    }
  }
  Request request;
  bool options_ended = false;
  const auto usage_error = [&](std::string note) {
    // The first error is kept, so later ones cannot replace it.
    if (request.kind == Request::Kind::kUsageError) return;
    request.kind = Request::Kind::kUsageError;
    request.usage_error = std::move(note);
  };
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    if (options_ended || !LooksLikeOption(word, host)) {
      request.words.push_back(word);
    } else if (word == kEndOfOptions) {
      // Tested before ReadReportOption, since "--" has the form of an option too.
      options_ended = true;
    } else if (const OptionRead read = ReadReportOption(words, at, request.options); read.words_taken > 0) {
      if (read.usage_error) usage_error(*read.usage_error);
      // The loop adds the last one: "--days 30" takes two words, so one is skipped here.
      at += read.words_taken - 1;
    } else {
      usage_error(word + " is no option of connbar" + kSeeHelp);
    }
  }
  if (request.kind != Request::Kind::kUsageError) {
    if (std::optional<std::string> conflict = ConflictingFiles(request.options, current_folder)) {
      usage_error(*conflict);
    }
  }
  if (request.kind == Request::Kind::kUsageError) {
    // Layout words gathered before or after the error are dropped, and the layout stays unset.
    request.words.clear();
    return request;
  }
  request.layout = ChooseLayout(request.words);
  AddRunNotes(request);
  return request;
}

}  // namespace connbar
