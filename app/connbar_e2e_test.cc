// End-to-end runs that hold on every platform.

#include <gtest/gtest.h>

#include "bbs/find_entry.h"

#include "base/version.h"

#include "platform/host_file_system.h"
#include "testing/e2e_fixture.h"
#include "testing/screen_model.h"

namespace connbar {
namespace {

using namespace connbar::testing;

// An unset PROBOARD and an empty one are two different errors with the same screen and the same
// exit code 1. The unset case has to call RunConnbarBinary itself with LC_ALL as its whole env
// list, while the empty one goes through Run, whose second argument stands for the variable's
// value.
TEST_F(ConnbarRun, MissingOrEmptyProboard) {
  const std::string screen = Lines(kMissingVariableLines, "\n");
  testing::RunOptions options;
  options.args = {"ALL"};
  options.env = {{"LC_ALL", "C"}};
  const testing::RunResult missing = testing::RunConnbarBinary(options);
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, screen);
  EXPECT_EQ(missing.err,
            "connbar: PROBOARD is not set: set it to the board's system directory, "
            "for example " +
                HostProboardExample() + "\n");
  const testing::RunResult empty = Run({"ALL"}, "");
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.out, screen);
  EXPECT_EQ(empty.err,
            "connbar: PROBOARD is empty: set it to the board's system directory, "
            "for example " +
                HostProboardExample() + "\n");
}

// Neither option may depend on a board, so the env list names no PROBOARD and stderr must still be
// empty. One options object serves both runs: only args is replaced in between, and LC_ALL=C
// carries over to the second.
TEST_F(ConnbarRun, HelpAndVersionWithoutABoard) {
  testing::RunOptions options;
  options.env = {{"LC_ALL", "C"}};
  options.args = {"--help"};
  const testing::RunResult help = testing::RunConnbarBinary(options);
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_TRUE(help.out.starts_with("connbar " + std::string(kVersion) + " - charts")) << help.out;
  // The leading newline in the search text makes sure that Usage starts a line of its own and is
  // not just part of a sentence.
  EXPECT_NE(help.out.find("\nUsage: connbar ALL "), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
  options.args = {"--version"};
  const testing::RunResult version = testing::RunConnbarBinary(options);
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "connbar " + std::string(kVersion) + "\n");
  EXPECT_EQ(version.err, "");
}

// A nightly job whose layout setting went missing must not succeed writing nothing.
TEST_F(ConnbarRun, NoLayoutWordShowsUsageAndExits2) {
  // The first element spells out its type because the element type of the braced list is deduced
  // from it; a bare {"--"} has none to offer. A lone "--" has to count as no layout word at all.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--"}}) {
    // The board path does not exist, yet the expected error speaks of the layout alone. An empty
    // command line is thus refused before the board matters, unlike a single wrong word, which is
    // refused only after the log has been read and summed up.
    const testing::RunResult result = Run(args, "/no/such/board");
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, Lines(kUsageLines, "\n"));
    EXPECT_EQ(result.err,
              "connbar: no layout given: name ALL, NORM, FOUND or two or more rates; see connbar --help\n");
  }
}

#ifndef _WIN32
// Past 2038 and past 2106 the charts carry the true date, on every host
// (32-bit ones too, with 64-bit time). Wine's clock cannot be moved: the
// Windows build takes its date from GetLocalTime, which has no 2038.
TEST_F(ConnbarRun, AClockPast2038GivesTheTrueDate) {
  if (!HaveFaketime()) GTEST_SKIP() << "faketime is not installed: this test moves the clock";
  WriteBoard(LogRecords(kSixCalls));
  // A signed 32-bit count of seconds ends in January 2038 and an unsigned one on 7 February 2106,
  // so the first clock lies past the one limit and the second a day past the other. The stamps
  // also fix the padding: day and hour are two columns wide with a blank in front, so 09:07 on the
  // 5th reads " 5 Mar 2039 at  9:07".
  for (const auto& [clock, stamp] : {std::pair{"2039-03-05 09:07:00", " 5 Mar 2039 at  9:07"},
                                     std::pair{"2106-02-08 10:00:00", " 8 Feb 2106 at 10:00"}}) {
    testing::RunOptions moved;
    moved.faketime = clock;
    const testing::RunResult result = Run({"ALL"}, std::nullopt, moved);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_NE(ReadFile(board / "charts/CONNBAR.ASC").find(std::string("generated on ") + stamp),
              std::string::npos)
        << clock;
  }
}
#endif

// A log past 2 GiB (sparse: its calls are local logins) is counted whole.
TEST_F(ConnbarRun, ALogPast2GiBIsCountedExactly) {
  // This is the smallest number of whole 200-byte records that passes 2^31 = 2,147,483,648 bytes:
  // one record fewer gives 2,147,483,600, which still fits. A size or offset held in a signed
  // 32-bit integer would overflow here.
  constexpr std::uintmax_t kRecords = 10'737'419;  // 2,147,483,800 bytes
  WriteBoard("");
  // resize_file needs a file that exists, so WriteBoard("") has to come first. The added bytes
  // read as zeros, and a record of zeros counts as a local login.
  std::filesystem::resize_file(board / "BINLOG.PB", kRecords * 200);
  const testing::RunResult result = Run({"ALL"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("\\BINLOG.PB 10737419   done"), std::string::npos) << result.out;
  // The first and the last place of the number differ only if it is printed at least twice: once
  // in the Analysing line and once more further down. Were it missing altogether, both searches
  // would give npos and the check would fail too.
  EXPECT_NE(result.out.find("10737419"), result.out.rfind("10737419")) << "the local logins in the summary";
}

TEST_F(ConnbarRun, MixedLogInEveryLayout) {
  // The charts carry a "generated on" stamp, so they can match the stored files only while the
  // clock is held. It has to be pinned before the first run.
  CONNBAR_PIN_CLOCK();
  WriteBoard(LogRecords(kSixCalls));
  // A list of rates is a layout only from two rates up, hence 2400 with 9600; 2400 alone is
  // refused in the next test.
  const std::pair<std::vector<std::string>, std::string> layouts[] = {
      {{"ALL"}, "all"}, {{"NORM"}, "norm"}, {{"FOUND"}, "found"}, {{"2400", "9600"}, "list"}};
  for (const auto& [args, name] : layouts) {
    const testing::RunResult result = Run(args);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    // The console text is the same for all four layouts, since the layout changes the charts and
    // not the summary. Each run writes over the same two chart files, so they must be compared
    // before the next turn of the loop.
    EXPECT_EQ(result.out, kBanner + Reading() + Analysing("    6") + ChartLines() + kRule + "\n" +
                              kSixCallsSummary + kClosing);
    ExpectChart(board / "charts/CONNBAR.ASC", "app/testdata/six_calls_" + name + ".asc.txt");
    ExpectChart(board / "charts/CONNBAR.ANS", "app/testdata/six_calls_" + name + ".ans.txt");
  }
}

// The three words cover a single rate and two layout names in the wrong case: layout words are
// matched exactly. The log is still read and the summary still shown, and just the chart lines are
// absent from the screen.
TEST_F(ConnbarRun, ASingleWordThatIsNoLayoutWritesNoChartAndExits2) {
  WriteBoard(LogRecords(kSixCalls));
  // The planted text shows that a refused word leaves an existing chart alone. If the program
  // opened its output before it checked the word, this file would come back empty or replaced.
  WriteFile(board / "charts/CONNBAR.ASC", "earlier chart");
  for (const char* word : {"2400", "all", "Found"}) {
    const testing::RunResult result = Run({word});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_NE(result.err.find(std::string(word)), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("see connbar --help"), std::string::npos) << result.err;
    EXPECT_EQ(result.out,
              kBanner + Reading() + Analysing("    6") + kRule + "\n" + kSixCallsSummary + kClosing);
  }
  EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ASC"), "earlier chart");
  EXPECT_FALSE(std::filesystem::exists(board / "charts/CONNBAR.ANS"));
}

TEST_F(ConnbarRun, AForcedTerminalFormRecordsTheScreen) {
  WriteBoard(LogRecords(kSixCalls));
  // The terminal form keeps the code-page-437 rule under LC_ALL=C: a
  // terminal that is no UTF-8 one takes the bytes.
  const std::string rule(80, '\xC4');
  // kBanner ends in an 80-byte rule and a newline, 81 bytes in all, and kClosing begins with such
  // a rule. Both are cut by bytes so that the code-page-437 rule can take its place; the cuts hold
  // only while the rule in those constants is 80 single bytes.
  const std::string banner = kBanner.substr(0, kBanner.size() - 81) + rule + "\n";
  const std::string closing = rule + kClosing.substr(80);
  // In each sequence 25 turns blinking off and the second number picks a bright foreground colour.
  // The expected text sets a colour only where it changes, so the order of the pieces matters as
  // much as their wording.
  const std::string yellow = "\x1B[25;93m", cyan = "\x1B[25;96m", white = "\x1B[25;97m", red = "\x1B[25;91m";
  // The Analysing text reaches column 27: the count follows it, one blank behind.
  const std::string coloured =
      "\x1B[H\x1B[2J" + yellow + kTitle + cyan + " - calls charted by connect rate, ASC & ANS\n" + white +
      rule + "\n" + yellow + "Reading " + Dir() + "\\CONFIG.PRO" + red + "   done\n" + yellow + "Analysing " +
      Dir() +
      "\\BINLOG.PB\x1B"
      "7\x1B"
      "8 6" +
      red + "   done" + yellow + "\n" + "Writing ASCII - File : charts\\CONNBAR.ASC" + red + "   done" +
      yellow + "\n" + "Writing ANSI  - File : charts\\CONNBAR.ANS" + red + "   done" + yellow + "\n" + white +
      rule + "\n" + cyan + kSixCallsSummary + white + rule + "\n" + yellow + kTitle + " " + red + "   done" +
      yellow + "\n\x1B[22;39;25m";
  // The output is captured and not shown on a terminal, so the terminal form has to be forced.
  // extra_env belongs to the fixture and keeps its entries, so the setting holds for the second
  // run as well.
  extra_env["FORCE_COLOR"] = "1";
  const testing::RunResult forced = Run({"ALL"});
  EXPECT_EQ(forced.exit_code, 0);
  EXPECT_EQ(forced.out, coloured);

  // Both variables are set now. NO_COLOR takes away the colours and the closing reset, but the
  // cleared screen, the saved cursor and the code-page-437 rule stay.
  extra_env["NO_COLOR"] = "1";
  const testing::RunResult colourless = Run({"ALL"});
  // ESC 7 saves the cursor and ESC 8 restores it, so the count is printed from the saved place.
  // The literals are split because a hex escape takes in every hex digit that follows: "\x1B7" in
  // one piece would be a single, too large character code.
  EXPECT_EQ(colourless.out, "\x1B[H\x1B[2J" + banner + Reading() + "Analysing " + Dir() +
                                "\\BINLOG.PB\x1B"
                                "7\x1B"
                                "8 6   done\n" +
                                ChartLines() + rule + "\n" + kSixCallsSummary + closing);
}

// The directory name is joined as text, so the screen shows two backslashes before each file name.
// Exit code 0 shows that the files are found all the same.
TEST_F(ConnbarRun, ASystemDirWithATrailingBackslashIsAppendedToAsItStands) {
  WriteBoard(LogRecords(kSixCalls));
  const testing::RunResult result = Run({"ALL"}, Dir() + "\\");
  EXPECT_EQ(result.exit_code, 0);
  // rfind with position 0 can match at the very start or not at all, so a result of 0 means that
  // the output starts with this text. The summary after it is left to other tests.
  EXPECT_EQ(result.out.rfind(kBanner + "Reading " + Dir() + "\\\\CONFIG.PRO   done\n" + "Analysing " + Dir() +
                                 "\\\\BINLOG.PB    6   done\n" + ChartLines(),
                             0),
            0u)
      << result.out;
}

// On POSIX hosts, writing to a pipe without a reader raises SIGPIPE, which by default ends the
// process without a word. Exit code 160 and the two lines on stderr need the failed write to come
// back to the program as an error.
TEST_F(ConnbarRun, AConsolePipeWhoseReaderHasGoneIsError160) {
  WriteBoard(LogRecords(kSixCalls));
  testing::RunOptions gone;
  gone.stdout_to_closed_pipe = true;
  const testing::RunResult result = Run({"ALL"}, std::nullopt, gone);
  EXPECT_EQ(result.exit_code, 160);
  EXPECT_EQ(result.err, "Runtime error 160 at console output.\nconnbar: standard output: Broken pipe\n");
}

TEST_F(ConnbarRun, ALongerChartIsReplacedCompletely) {
  CONNBAR_PIN_CLOCK();
  WriteBoard(LogRecords(kSixCalls));
  // The old chart is far longer than the new one and has a lower-case name. Any x left behind the
  // new text would make the comparison fail.
  WriteFile(board / "charts/connbar.asc", std::string(100000, 'x'));
  ASSERT_EQ(Run({"FOUND"}).exit_code, 0);
  ExpectChart(board / "charts/connbar.asc", "app/testdata/six_calls_found.asc.txt");
  // The ASCII chart goes into the file that already exists under its own spelling, with no
  // CONNBAR.ASC beside it. The ANSI chart had no forerunner and gets the upper-case name. The
  // whole set is compared, so a leftover temporary file would show up too.
  EXPECT_EQ(FileNames(board / "charts"), (std::set<std::string>{"CONNBAR.ANS", "connbar.asc"}));
}

TEST_F(ConnbarRun, AMissingChartDirectoryShowsOnlyDone) {
  // The second argument is the chart directory written into the configuration; nobody creates it.
  // The log is still counted and summed up, but each chart that cannot be opened leaves a bare "
  // done" without its Writing text, and the exit code becomes 1.
  WriteBoard(LogRecords(kSixCalls), "nowhere\\");
  const testing::RunResult result = Run({"ALL"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, kBanner + Reading() + Analysing("    6") + "   done\n   done\n" + kRule + "\n" +
                            kSixCallsSummary + kClosing);
  const auto host = MakeHostFileSystem();
  const auto tried = [&](const char* name) {
    return host->HostPathText(std::filesystem::path("nowhere") / name);
  };
  // The board's name is the host path written with other separators: the
  // note names the host path alone, as a sysop can paste it.
  EXPECT_EQ(result.err, "connbar: cannot write " + tried("CONNBAR.ASC") +
                            ": No such file or directory\n"
                            "connbar: cannot write " +
                            tried("CONNBAR.ANS") + ": No such file or directory\n");
}

TEST_F(ConnbarRun, SummaryNumbers) {
  struct Case {
    std::vector<std::int32_t> calls;
    std::string count;
    std::string some_rows;  // rows of the summary that tell this case apart
  };
  // A rate of 0 is a local login and is kept out of the connects: 7200, 7200, 0 makes 3 records, 2
  // connects and 1 login, and the 2 connects are the 100 %. 33600 has no row of its own and falls
  // under other. With logins alone the total shows 0.00 %, so nothing may be divided by zero
  // connects. The count 100001 outgrows its five columns and is printed whole, with one blank
  // before it in the Analysing line.
  const Case cases[] = {
      {std::vector<std::int32_t>(5, 33600), "    5",
       "    0 x115200 connect(s)      0.00 %      5 x other connect(s)    100.00 %\n"
       "Total :     5 connects      100.00 %        +     0 local logins found \n"},
      {{7200, 7200, 0},
       "    3",
       "    0 x115200 connect(s)      0.00 %      0 x other connect(s)      0.00 %\n"
       "Total :     2 connects      100.00 %        +     1 local logins found \n"},
      {{0, 0},
       "    2",
       "    0 x115200 connect(s)      0.00 %      0 x other connect(s)      0.00 %\n"
       "Total :     0 connects        0.00 %        +     2 local logins found \n"},
      {std::vector<std::int32_t>(100001, 28800), " 100001",
       "    0 x 24000 connect(s)      0.00 %      0 x 26400 connect(s)      0.00 %\n"
       "100001 x 28800 connect(s)    100.00 %      0 x 38400 connect(s)      0.00 %\n"},
  };
  for (const Case& c : cases) {
    WriteBoard(LogRecords(c.calls));
    const testing::RunResult result = Run({"FOUND"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind(kBanner + Reading() + Analysing(c.count) + ChartLines(), 0), 0u) << result.out;
    EXPECT_NE(result.out.find(c.some_rows), std::string::npos) << result.out;
  }
}

TEST_F(ConnbarRun, BoardFilesMissingEmptyWholeAndBroken) {
  const std::string config = ConfigRecord("charts\\");
  const std::string log = LogRecords({2400, 9600});
  struct Case {
    const char* what;
    // An empty optional means that the file is absent, while an empty string means a file of zero
    // bytes. The program treats the two differently.
    std::optional<std::string> config, log;
    int exit_code;
    std::string out;  // the console up to the charts or the error
    std::string err;
  };
  const std::string where_config = Dir() + "\\CONFIG.PRO";
  const std::string where_log = Dir() + "\\BINLOG.PB";
  const std::string not_found = ": No such file or directory";
  // No chart is written, so the note on CONFIG.PRO says nothing of where
  // the charts would have gone.
  // Where the host finds the files: their own spelling, or the one asked for.
  const auto host = MakeHostFileSystem();
  // FindEntry may find no such file, and then value_or falls back to the name as asked for. The
  // result therefore depends on what is in the board directory at the moment of the call.
  const auto found = [&](const char* name) {
    return host->HostPathText(board.path() / FindEntry(*host, board.path(), name).value().value_or(name));
  };
  // The notes name the host path the board file was looked for at.
  const std::string neither = "connbar: " + found("config.pro") + not_found + "\n" +
                              "connbar: " + found("binlog.pb") + not_found +
                              "; no chart written, the bulletins stay as they were\n";
  // These two files must be created here, after neither was built and before the table. neither
  // needs the lower-case names of a fruitless search, while the found calls in the table need
  // files to find, so that they yield the spelling CONFIG.PRO and BINLOG.PB.
  WriteFile(board / "CONFIG.PRO", "");
  WriteFile(board / "BINLOG.PB", "");
  // A configuration record is 2000 bytes and a log record 200, and a file must hold whole records.
  // The log has two: without its first byte it is 399 bytes, one record and 199 left over, so the
  // count stops at 1; with one byte more it is 401, so both are counted before the error. An empty
  // log is no error, but an empty CONFIG.PRO gives exit code 1 even though the charts are written.
  const Case cases[] = {
      {"both missing", std::nullopt, std::nullopt, 1,
       kBanner + Reading() + Analysing("") + "   done\n   done\n", neither},
      {"both empty", "", "", 1, kBanner + Reading() + Analysing("") + ChartLines(""),
       "connbar: " + found("config.pro") + ": an empty file; the charts go to the current directory\n"},
      {"an empty log", config, "", 0, kBanner + Reading() + Analysing("") + ChartLines(), ""},
      {"two whole config records", config + config, log, 0,
       kBanner + Reading() + Analysing("    2") + ChartLines(), ""},
      {"config one byte short", config.substr(1), log, 100, kBanner + "Reading " + Dir() + "\\CONFIG.PRO\n",
       "Runtime error 100 at ReadChartDir " + where_config + ".\nconnbar: " + found("config.pro") +
           " is 1999 bytes: its last record is cut short, 1999 bytes of 2000\n"},
      {"config one byte long", config + "x", log, 100, kBanner + "Reading " + Dir() + "\\CONFIG.PRO\n",
       "Runtime error 100 at ReadChartDir " + where_config + ".\nconnbar: " + found("config.pro") +
           " is 2001 bytes: its last record is cut short, 1 byte of 2000\n"},
      {"log one byte short", config, log.substr(1), 100,
       kBanner + Reading() + "Analysing " + Dir() + "\\BINLOG.PB    1\n",
       "Runtime error 100 at ScanConnectLog " + where_log + ".\nconnbar: " + found("binlog.pb") +
           " is 399 bytes: its last record is cut short, 199 bytes of 200\n"},
      {"log one byte long", config, log + "x", 100,
       kBanner + Reading() + "Analysing " + Dir() + "\\BINLOG.PB    2\n",
       "Runtime error 100 at ScanConnectLog " + where_log + ".\nconnbar: " + found("binlog.pb") +
           " is 401 bytes: its last record is cut short, 1 byte of 200\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(board / "CONFIG.PRO");
    std::filesystem::remove(board / "BINLOG.PB");
    // With an empty CONFIG.PRO the charts go to the current directory, so the board directory
    // itself is cleared of them between cases. remove does not mind a file that is not there.
    std::filesystem::remove(board / "CONNBAR.ASC");
    std::filesystem::remove(board / "CONNBAR.ANS");
    if (c.config) WriteFile(board / "CONFIG.PRO", *c.config);
    if (c.log) WriteFile(board / "BINLOG.PB", *c.log);
    const testing::RunResult result = Run({"ALL"});
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.err, c.err);
    // Runtime error 100 ends the console output on the spot, so there the whole text is compared.
    // The other cases go on to a summary, and just the start is checked.
    if (c.exit_code != 100) {
      EXPECT_EQ(result.out.rfind(c.out, 0), 0u) << result.out;
    } else {
      EXPECT_EQ(result.out, c.out);
    }
  }
}

// A board behind a telnet modem emulator and one of decades, as a caller's
// 80-column terminal shows their charts: the numbers whole, every row in
// its place.
TEST_F(ConnbarRun, ChartsOfBoardsWhoseNumbersOutgrowTheirFields) {
  struct Case {
    std::vector<std::int32_t> calls;
    const char* layout;
    std::string row_start, row_end;
  };
  // Both labels fill 14 columns: "28800 " or "115200", then the 8 of "(100.0%)". At the right, 50
  // takes four columns and 12000 five, so in a row of 80 the border stands at column 75 or 74,
  // counted from 0. "\xB3" is kept apart from "12000" because the hex escape would swallow the
  // digits.
  const Case cases[] = {
      {std::vector<std::int32_t>(50, 28800), "FOUND", "28800 (100.0%)\xB3", "\xB3  50"},
      {std::vector<std::int32_t>(12000, 115200), "ALL", "115200(100.0%)\xB3",
       "\xB3"
       "12000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    WriteBoard(LogRecords(c.calls));
    ASSERT_EQ(Run({c.layout}).exit_code, 0);
    // The ANSI chart is compared as the rows a terminal would show, since its raw bytes also hold
    // control sequences that take up no column.
    const std::vector<std::string> screen = testing::ScreenRows(ReadFile(board / "charts/CONNBAR.ANS"));
    const auto row = std::find_if(screen.begin(), screen.end(),
                                  [&](const std::string& line) { return line.starts_with(c.row_start); });
    // The checks below read through row, so the test has to stop here if no row matches.
    ASSERT_NE(row, screen.end());
    EXPECT_EQ(row->size(), 80u);
    EXPECT_TRUE(row->ends_with(c.row_end)) << *row;
    // The corner must stand right under the left border, at column 14. A row that ran past column
    // 80 would wrap and push the next one out of place.
    EXPECT_EQ(std::next(row)->find('\xC0'), 14u) << *std::next(row);  // the box bottom in place
    const std::string ascii = ReadFile(board / "charts/CONNBAR.ASC");
    // Each turn takes the text up to the next CR LF and then skips both bytes: in "ab\r\ncd\r\n"
    // end is 2, start becomes 4 and end 6. Lines of the ASCII chart may be 79 columns at most, one
    // fewer than the ANSI row.
    for (std::size_t start = 0, end; (end = ascii.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      EXPECT_LE(end - start, 79u) << ascii.substr(start, end - start);
    }
  }
}

}  // namespace
}  // namespace connbar
