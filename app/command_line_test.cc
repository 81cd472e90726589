#include "app/command_line.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

using Words = std::vector<std::string>;

// The command line is read once, whole, before anything else: help and
// version anywhere before "--" do only that, an unknown option is a usage
// error whatever else the words say, and "--" makes the rest layout words.
TEST(ReadCommandLineTest, OptionsAnywhereBeforeTheirEnd) {
  using Kind = Request::Kind;
  const struct {
    Words words;
    Kind kind;
    Words layout_words;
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
    if (c.usage_error) {
      EXPECT_EQ(request.usage_error, c.note);
      EXPECT_TRUE(request.hints.empty());
    } else {
      EXPECT_EQ(request.usage_error, std::nullopt);
      EXPECT_EQ(request.hints, Words{c.note});
    }
  }
}

}  // namespace
}  // namespace connbar
