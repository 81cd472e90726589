#ifndef CONNBAR_CHART_LAYOUT_WORDS_H_
#define CONNBAR_CHART_LAYOUT_WORDS_H_

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_layout.h"

namespace connbar {

// The layout that layout words choose: "ALL", "FOUND" or "NORM" as the
// first word (exactly, with case), else List for two or more words, each a
// row, else none.
std::optional<ChartLayout> ChooseLayout(const std::vector<std::string>& words);

}  // namespace connbar

#endif  // CONNBAR_CHART_LAYOUT_WORDS_H_
