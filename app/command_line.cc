/*
 * Sorts the words into options and layout words in one pass, then derives the layout and its notes
 * from the layout words alone. Help or version ends the pass at once, while an unknown option is
 * only remembered, so a later "--help" still wins. RunNotes relies on getting the same words the
 * layout was chosen from.
 */
#include "app/command_line.h"

#include "stats/rate_table.h"

namespace connbar {
namespace {

constexpr char kSeeHelp[] = "; see connbar --help";
constexpr char kEndOfOptions[] = "--";

// A word that has the form of an option on this host.
bool LooksLikeOption(const std::string& word, HostKind host) {
  // The size check leaves a lone "-" as a layout word.
  return word.size() > 1 && (word[0] == '-' || (host == HostKind::kWindows && word[0] == '/'));
}

bool IsHelp(const std::string& word, HostKind host) {
  return word == "--help" || word == "-h" || (host == HostKind::kWindows && word == "/?");
}

bool IsVersion(const std::string& word) { return word == "--version" || word == "-V"; }

// A word as a note names it; an empty one is named, not left as a gap.
std::string Named(const std::string& word) { return word.empty() ? "an empty word" : word; }

std::string NoLayout(const std::string& word) {
  // "2400" alone is told that one rate is too few; "all" gets the list of layouts instead.
  if (ParseRateText(word)) {
    return "no chart written: " + word +
           ": one rate is no layout: name two or more rates, or ALL, NORM, FOUND" + kSeeHelp;
  }
  return "no chart written: " + Named(word) +
         " is no layout; layouts are ALL, NORM, FOUND in capitals, or two or more rates" + kSeeHelp;
}

std::vector<CommandLineNote> RunNotes(const std::vector<std::string>& words,
                                      const std::optional<ChartLayout>& layout) {
  std::vector<CommandLineNote> notes;
  if (words.empty()) {
    notes.push_back(
        {std::string("no layout given: name ALL, NORM, FOUND or two or more rates") + kSeeHelp, true});
  } else if (!layout) {
    // Words without a layout can only be a single word, so words[0] is the whole input.
    notes.push_back({NoLayout(words[0]), true});
  } else if (layout->mode != ChartMode::kList && words.size() > 1) {
    std::string ignored;
    // Starts after the keyword: ALL 2400 9600 gives "2400 9600".
    for (std::size_t i = 1; i < words.size(); ++i) ignored += (i > 1 ? " " : "") + words[i];
    notes.push_back({"ignored after " + words[0] + ": " + ignored});
  } else if (layout->mode == ChartMode::kList) {
    for (const ListRow& row : layout->list_rows) {
      if (!row.rate) notes.push_back({Named(row.label) + " is no rate; its row shows 0 calls"});
    }
  }
  return notes;
}

}  // namespace

std::optional<ChartLayout> SelectChartMode(const std::vector<std::string>& words) {
  if (words.empty()) return std::nullopt;
  // Keywords are tested before the word count, so NORM ALL is NORM. Case counts: all NORM matches
  // no keyword and becomes a List of two rows.
  if (words[0] == "ALL") return ChartLayout{ChartMode::kAll, {}};
  if (words[0] == "FOUND") return ChartLayout{ChartMode::kFound, {}};
  if (words[0] == "NORM") return ChartLayout{ChartMode::kNorm, {}};
  if (words.size() < 2) return std::nullopt;
  ChartLayout list{ChartMode::kList, {}};
  for (const std::string& word : words) list.list_rows.push_back({word, ParseRateText(word)});
  return list;
}

Request ReadCommandLine(const std::vector<std::string>& words, HostKind host) {
  Request request;
  bool options_ended = false;
  for (const std::string& word : words) {
    // The flag is tested first, so a second "--" is itself a layout word.
    if (options_ended || !LooksLikeOption(word, host)) {
      request.words.push_back(word);
    } else if (word == kEndOfOptions) {
      options_ended = true;
    } else if (IsHelp(word, host) || IsVersion(word)) {
      // The first of them is what is asked for; no other word counts.
      return Request{IsHelp(word, host) ? Request::Kind::kHelp : Request::Kind::kShowVersion, {}, {}, {}};
    } else if (request.kind != Request::Kind::kUsageError) {
      // Later unknown options fail the kind test above, so -q -v names only -q.
      request.kind = Request::Kind::kUsageError;
      request.notes = {{word + " is no option of connbar" + kSeeHelp, true}};
    }
  }
  if (request.kind == Request::Kind::kUsageError) {
    // Layout words gathered around the bad option are dropped, and the layout stays unset.
    request.words.clear();
    return request;
  }
  request.layout = SelectChartMode(request.words);
  request.notes = RunNotes(request.words, request.layout);
  return request;
}

}  // namespace connbar
