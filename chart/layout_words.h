#ifndef CONNBAR_CHART_LAYOUT_WORDS_H_
#define CONNBAR_CHART_LAYOUT_WORDS_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_layout.h"

namespace connbar {

// The words that choose a layout of their own, in the order every screen
// and note names them; any other first word starts a List.
struct LayoutWord {
  const char* word;
  LayoutKind kind;
};
inline constexpr std::array<LayoutWord, 3> kLayoutWords = {{
    {"ALL", LayoutKind::kAll},
    {"NORM", LayoutKind::kNorm},
    {"FOUND", LayoutKind::kFound},
}};

// The layout words as a note names them: "ALL, NORM, FOUND".
std::string LayoutWordList();

// The layout that layout words choose: "ALL", "FOUND" or "NORM" as the
// first word (exactly, with case), else List for two or more words, each a
// row, else none.
std::optional<ChartLayout> ChooseLayout(const std::vector<std::string>& words);

}  // namespace connbar

#endif  // CONNBAR_CHART_LAYOUT_WORDS_H_
