/*
 * Checks ChooseLayout against a table of words and expected kinds, then looks into the rows of one
 * List.
 */
#include "chart/layout_words.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

using Words = std::vector<std::string>;

TEST(ChooseLayoutTest, KeywordsExactlyThenListsThenNothing) {
  const std::pair<Words, std::optional<LayoutKind>> cases[] = {
      {{"ALL"}, LayoutKind::kAll},
      {{"ALL", "2400"}, LayoutKind::kAll},
      {{"FOUND"}, LayoutKind::kFound},
      {{"NORM"}, LayoutKind::kNorm},
      {{"NORM", "ALL"}, LayoutKind::kNorm},
      {{"2400", "9600"}, LayoutKind::kList},
      {{"all", "NORM"}, LayoutKind::kList},
      {{"2400"}, std::nullopt},
      {{"all"}, std::nullopt},
      {{"Norm"}, std::nullopt},
      {{"ALL "}, std::nullopt},
      {{""}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& [words, kind] : cases) {
    const std::optional<ChartLayout> layout = ChooseLayout(words);
    // An absent layout becomes nullopt, so one comparison covers both whether a layout came back
    // and its kind.
    EXPECT_EQ(layout ? std::optional(layout->kind) : std::nullopt, kind) << words.size() << " words";
  }
  const std::optional<ChartLayout> list = ChooseLayout({"2400", "033600", "31200"});
  ASSERT_TRUE(list);
  // Stops the test here if the count is off, since the lines below index three rows.
  ASSERT_EQ(list->list_rows.size(), 3u);
  EXPECT_EQ(list->list_rows[0].rate, 2400);
  EXPECT_EQ(list->list_rows[1].label, "033600");
  // A word that parses to no rate keeps its row and its label.
  EXPECT_EQ(list->list_rows[1].rate, std::nullopt);
  EXPECT_EQ(list->list_rows[2].rate, 31200);
}

}  // namespace
}  // namespace connbar
