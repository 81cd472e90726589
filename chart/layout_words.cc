/*
 * Picks a chart layout from words and lists the words that name one, both from kLayoutWords, so a
 * new entry there reaches both.
 */
#include "chart/layout_words.h"

#include "stats/rate_table.h"

namespace connbar {

std::string LayoutWordList() {
  std::string list;
  for (const LayoutWord& word : kLayoutWords) list += (list.empty() ? "" : ", ") + std::string(word.word);
  return list;
}

std::optional<ChartLayout> ChooseLayout(const std::vector<std::string>& words) {
  if (words.empty()) return std::nullopt;
  for (const LayoutWord& word : kLayoutWords) {
    if (words[0] == word.word) return ChartLayout{word.kind, {}};
  }
  if (words.size() < 2) return std::nullopt;
  ChartLayout list{LayoutKind::kList, {}};
  // A word ParseRateText finds no rate in still gets its row, with the word as label.
  for (const std::string& word : words) list.list_rows.push_back({word, ParseRateText(word)});
  return list;
}

}  // namespace connbar
