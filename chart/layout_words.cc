#include "chart/layout_words.h"

#include "stats/rate_table.h"

namespace connbar {

std::optional<ChartLayout> ChooseLayout(const std::vector<std::string>& words) {
  if (words.empty()) return std::nullopt;
  if (words[0] == "ALL") return ChartLayout{LayoutKind::kAll, {}};
  if (words[0] == "FOUND") return ChartLayout{LayoutKind::kFound, {}};
  if (words[0] == "NORM") return ChartLayout{LayoutKind::kNorm, {}};
  if (words.size() < 2) return std::nullopt;
  ChartLayout list{LayoutKind::kList, {}};
  for (const std::string& word : words) list.list_rows.push_back({word, ParseRateText(word)});
  return list;
}

}  // namespace connbar
