/*
 * Checks the layout choice and the option reading from tables of cases, with no file or console
 * involved. The first test calls SelectChartMode directly; the other two go through
 * ReadCommandLine, one comparing the kind and the remaining words, the other the exact text and
 * severity of the note.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

using Words = std::vector<std::string>;

TEST(SelectChartModeTest, KeywordsExactlyThenListsThenNothing) {
  // Near misses matter here: "Norm" and "ALL " are single words that match no keyword and give
  // nothing, while "all" with a second word is a List.
  const std::pair<Words, std::optional<ChartMode>> cases[] = {
      {{"ALL"}, ChartMode::kAll},
      {{"ALL", "2400"}, ChartMode::kAll},
      {{"FOUND"}, ChartMode::kFound},
      {{"NORM"}, ChartMode::kNorm},
      {{"NORM", "ALL"}, ChartMode::kNorm},
      {{"2400", "9600"}, ChartMode::kList},
      {{"all", "NORM"}, ChartMode::kList},
      {{"2400"}, std::nullopt},
      {{"all"}, std::nullopt},
      {{"Norm"}, std::nullopt},
      {{"ALL "}, std::nullopt},
      {{""}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& [words, mode] : cases) {
    const std::optional<ChartLayout> layout = SelectChartMode(words);
    // The mode is wrapped in an optional so that a missing layout compares equal to nullopt
    // instead of being dereferenced.
    EXPECT_EQ(layout ? std::optional(layout->mode) : std::nullopt, mode) << words.size() << " words";
  }
  // Each word keeps its row and its place. "033600" keeps its label, leading zero included, but
  // has no rate, while 31200 has one.
  const std::optional<ChartLayout> list = SelectChartMode({"2400", "033600", "31200"});
  ASSERT_TRUE(list);
  ASSERT_EQ(list->list_rows.size(), 3u);
  EXPECT_EQ(list->list_rows[0].rate, 2400);
  EXPECT_EQ(list->list_rows[1].label, "033600");
  EXPECT_EQ(list->list_rows[1].rate, std::nullopt);
  EXPECT_EQ(list->list_rows[2].rate, 31200);
}

// The command line is read once, whole, before anything else: help and
// version anywhere before "--" do only that, an unknown option is a usage
// error whatever else the words say, and "--" makes the rest layout words.
TEST(ReadCommandLineTest, OptionsAnywhereBeforeTheirEnd) {
  using Kind = Request::Kind;
  const struct {
    Words words;
    Kind kind;
    // Empty for help, version and usage errors, even where a word such as ALL came first.
    Words layout_words;
    // The same words 2400 /x appear for both hosts: a usage error on Windows, two layout words on
    // POSIX.
    HostKind host = HostKind::kPosix;
  } cases[] = {
      {{"FOUND", "--help"}, Kind::kHelp, {}},
      {{"-x", "-h"}, Kind::kHelp, {}},
      {{"ALL", "-V"}, Kind::kShowVersion, {}},
      {{"9600", "/?"}, Kind::kHelp, {}, HostKind::kWindows},
      {{"ALL", "-x"}, Kind::kUsageError, {}},
      {{"9600", "14400", "--quiet"}, Kind::kUsageError, {}},
      {{"-q", "-v"}, Kind::kUsageError, {}},
      {{"2400", "/x"}, Kind::kUsageError, {}, HostKind::kWindows},
      {{"2400", "/x"}, Kind::kRun, {"2400", "/x"}},
      {{"--", "-x", "--help"}, Kind::kRun, {"-x", "--help"}},
      {{"ALL", "--", "-"}, Kind::kRun, {"ALL", "-"}},
      {{"-"}, Kind::kRun, {"-"}},
      {{"--"}, Kind::kRun, {}},
  };
  for (const auto& c : cases) {
    // Reads the first and last word, so a case in this table needs at least one; the empty command
    // line is tested with the notes below.
    SCOPED_TRACE(c.words[0] + " ... " + c.words.back());
    const Request request = ReadCommandLine(c.words, c.host);
    EXPECT_EQ(request.kind, c.kind);
    EXPECT_EQ(request.words, c.layout_words);
  }
}

TEST(ReadCommandLineTest, NotesNameTheWord) {
  const std::string see_help = "; see connbar --help";
  const struct {
    Words words;
    std::string note;
    bool usage_error;
  } cases[] = {
      {{"ALL", "-x"}, "-x is no option of connbar" + see_help, true},
      {{"-q", "-v"}, "-q is no option of connbar" + see_help, true},
      {{}, "no layout given: name ALL, NORM, FOUND or two or more rates" + see_help, true},
      {{"--"}, "no layout given: name ALL, NORM, FOUND or two or more rates" + see_help, true},
      {{""},
       "no chart written: an empty word is no layout; layouts are ALL, NORM, FOUND in capitals, or two "
       "or more rates" +
           see_help,
       true},
      {{"2400", ""}, "an empty word is no rate; its row shows 0 calls", false},
      {{"--", "2400", "-x"}, "-x is no rate; its row shows 0 calls", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    const Request request = ReadCommandLine(c.words, HostKind::kPosix);
    // Each case is built to give exactly one note: in 2400 "" only the empty word lacks a rate.
    // The assertion stops the test before notes[0] is read from an empty list.
    ASSERT_EQ(request.notes.size(), 1u);
    EXPECT_EQ(request.notes[0].text, c.note);
    EXPECT_EQ(request.notes[0].usage_error, c.usage_error);
  }
}

}  // namespace
}  // namespace connbar
