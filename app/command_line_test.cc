/*
 * Tests of ReadCommandLine through the Request it returns; no board or file is set up. The first
 * two tests cover how words are sorted into kinds, layout words, errors and hints, the last two
 * the report options, given rightly and wrongly. All but the third run tables of cases, each
 * traced by its words or its note, so that a failure tells which row it came from. The notes are
 * compared whole, so a change of wording in the code must be made here too.
 */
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
  // The host is the last member and defaults to POSIX, so only the Windows rows name it. The pair
  // of "2400", "/x" rows shows why it matters: the slash makes an option on Windows and a plain
  // layout word on POSIX.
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
    // Needs at least one word in each row, as front and back are read; a command line with no
    // words at all is tested in the table of notes below.
    SCOPED_TRACE(c.words[0] + " ... " + c.words.back());
    const Request request = ReadCommandLine(c.words, c.host);
    EXPECT_EQ(request.kind, c.kind);
    // For the usage errors this also checks the clearing: "ALL" in "ALL -x" was already gathered
    // when "-x" was refused, yet no word may be left.
    EXPECT_EQ(request.words, c.layout_words);
  }
}

// Follows a note from the word that caused it to the field it lands in. An empty word must be
// named as such, and "-x" after "--" is a layout word, so it earns a hint about a rate and not the
// error of an unknown option.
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
    // The kind is left unchecked, because it differs among the error rows: an unknown option makes
    // it kUsageError, while a missing or unusable layout leaves it kRun.
    const Request request = ReadCommandLine(c.words, HostKind::kPosix);
    if (c.usage_error) {
      EXPECT_EQ(request.usage_error, c.note);
      EXPECT_TRUE(request.hints.empty());
    } else {
      EXPECT_EQ(request.usage_error, std::nullopt);
      // Comparing the whole list proves that there is exactly one hint: 2400 is a rate and adds
      // none.
      EXPECT_EQ(request.hints, Words{c.note});
    }
  }
}

// The report options stand anywhere before "--", as --name VALUE or
// --name=VALUE, and leave the layout words as they are.
TEST(ReadCommandLineTest, ReportOptionsInEitherForm) {
  // Mixes both forms, and puts "--days" on both sides of "--": the first takes 30 as its value,
  // the second becomes a layout word. The "-" of "--json=-" is taken as a value like any other.
  const Request request = ReadCommandLine(
      {"--days", "30", "FOUND", "--label=57600=Telnet", "--label", "38400=SSH", "--by-hour", "--by-node",
       "--json=-", "--prom", "web/board.prom", "--svg", "board.svg", "--", "--days"},
      HostKind::kPosix, "/srv");
  ASSERT_EQ(request.kind, Request::Kind::kRun) << request.usage_error.value_or("");
  EXPECT_EQ(request.words, (Words{"FOUND", "--days"}));
  const ReportOptions& options = request.options;
  EXPECT_EQ(options.days, 30);
  // Stops the test on a wrong count, since the lines below index the list.
  ASSERT_EQ(options.labels.size(), 2u);
  EXPECT_EQ(options.labels[0].rate, 57600);
  EXPECT_EQ(options.labels[0].text, "Telnet");
  EXPECT_EQ(options.labels[1].text, "SSH");
  EXPECT_TRUE(options.by_hour && options.by_node && !options.by_day && !options.by_weekday);
  EXPECT_EQ(options.json, "-");
  EXPECT_EQ(options.prom, "web/board.prom");
  EXPECT_EQ(options.svg, "board.svg");
  // The one flag --activity turns on all four activity charts.
  const Request all = ReadCommandLine({"ALL", "--activity"}, HostKind::kPosix);
  EXPECT_TRUE(all.options.by_hour && all.options.by_weekday && all.options.by_day && all.options.by_node);
  EXPECT_FALSE(ReadCommandLine({"ALL"}, HostKind::kPosix).options.Any());
  // "Tel ne" is six characters, the most a label may have, and shows that a space inside is
  // allowed.
  const Request labels =
      ReadCommandLine({"ALL", "--label", "99999=Tel ne", "--label", "1=x=y"}, HostKind::kPosix);
  EXPECT_EQ(labels.kind, Request::Kind::kRun) << labels.usage_error.value_or("");
  EXPECT_EQ(labels.options.labels[1].text, "x=y") << "split at the first =";
}

// Each misuse is a usage error decided from the words alone, the first one
// named; help and version still win.
TEST(ReadCommandLineTest, ReportOptionsGivenWrongly) {
  const std::string see_help = "; see connbar --help";
  // The common end of the label notes; each row puts the option and its value, as typed, in front.
  const std::string label_form =
      ": a label is RATE=TEXT, RATE a rate such as 57600, TEXT 1 to 6 printable characters" + see_help;
  const std::string days_form = ": the days are a whole number from 1 to 36500" + see_help;
  // Many rows sit just past a limit: 0 and 36501 beside the range 1 to 36500, and "Telnet1" with
  // seven characters where six are allowed. "030" fails for its leading zero and " Tel" for its
  // leading space. The name web/connbar.ans is refused although it is in lower case and in another
  // folder. The last two rows hold the same two mistakes in either order, to show that the first
  // is the one named.
  const struct {
    Words words;
    std::string note;
  } cases[] = {
      {{"ALL", "--days"}, "--days needs a value" + see_help},
      {{"ALL", "--days", "--"}, "--days needs a value" + see_help},
      {{"ALL", "--days="}, "--days needs a value" + see_help},
      {{"ALL", "--days", "0"}, "--days 0" + days_form},
      {{"ALL", "--days", "030"}, "--days 030" + days_form},
      {{"ALL", "--days", "36501"}, "--days 36501" + days_form},
      {{"ALL", "--days", "+5"}, "--days +5" + days_form},
      {{"ALL", "--days", "5", "--days=6"}, "--days given twice" + see_help},
      {{"ALL", "--label", "57600"}, "--label 57600" + label_form},
      {{"ALL", "--label", "0=Local"}, "--label 0=Local" + label_form},
      {{"ALL", "--label", "57600="}, "--label 57600=" + label_form},
      {{"ALL", "--label", "57600=Telnet1"}, "--label 57600=Telnet1" + label_form},
      {{"ALL", "--label", "57600= Tel"}, "--label 57600= Tel" + label_form},
      {{"ALL", "--label", "57600=Tel\x01"}, "--label 57600=Tel\x01" + label_form},
      {{"ALL", "--label", "57600=A", "--label", "57600=B"},
       "--label 57600=B: 57600 has a label already" + see_help},
      {{"ALL", "--activity=yes"}, "--activity takes no value" + see_help},
      {{"ALL", "--json"}, "--json needs a value" + see_help},
      {{"ALL", "--json", "a", "--json", "b"}, "--json given twice" + see_help},
      {{"ALL", "--json", "out/a.json", "--svg", "/srv/out/../out/a.json"},
       "--svg and --json name one file, out/a.json" + see_help},
      {{"ALL", "--prom", "web/connbar.ans"},
       "--prom web/connbar.ans: that name is a bulletin's; name another file" + see_help},
      {{"ALL", "--days", "x", "-q"}, "--days x" + days_form},
      {{"ALL", "-q", "--days", "x"}, "-q is no option of connbar" + see_help},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // The folder "/srv" is what makes out/a.json and /srv/out/../out/a.json the same file,
    // /srv/out/a.json.
    const Request request = ReadCommandLine(c.words, HostKind::kPosix, "/srv");
    EXPECT_EQ(request.kind, Request::Kind::kUsageError);
    EXPECT_EQ(request.usage_error, c.note);
    EXPECT_TRUE(request.words.empty());
  }
  // Both lines hold a misuse before the word that wins, which works because help and version are
  // looked for before any option is read.
  EXPECT_EQ(ReadCommandLine({"--days", "0", "--help"}, HostKind::kPosix).kind, Request::Kind::kHelp);
  EXPECT_EQ(ReadCommandLine({"--json", "--version"}, HostKind::kPosix).kind, Request::Kind::kShowVersion);
}

}  // namespace
}  // namespace connbar
