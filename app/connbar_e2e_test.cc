// The built connbar, run on small boards written into a temporary directory,
// its console in the plain form (output to a file) and its clock pinned by
// faketime.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/test_util.h"

namespace connbar {
namespace {

using testing::ConfigRecord;
using testing::LogRecord;
using testing::LogRecords;
using testing::ReadFile;
using testing::WriteFile;

const std::string kRule(80, '\xC4');
const std::string kBanner =
    "ProBoard Utility CONNBAR Version 1.00 - calls charted by connect rate, ASC & ANS\n" + kRule +
    "\n";
const std::string kClosing = kRule + "\nProBoard Utility CONNBAR Version 1.00    done\n";

class ConnbarRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::HaveFaketime()) GTEST_SKIP() << "faketime is not installed";
    std::filesystem::create_directory(board / "charts");
  }

  // The board's directory as PROBOARD names it.
  std::string Dir() const { return board.path().string(); }

  void WriteBoard(const std::string& log, const std::string& chart_dir = "charts\\") {
    WriteFile(board / "CONFIG.PRO", ConfigRecord(chart_dir));
    WriteFile(board / "BINLOG.PB", log);
  }

  testing::RunResult Run(std::vector<std::string> args,
                         std::optional<std::string> proboard = std::nullopt,
                         testing::RunOptions options = {}) {
    options.args = std::move(args);
    // A sanitizer build runs under faketime's preload too.
    options.env = {{"LC_ALL", "C"}, {"TZ", "UTC"}, {"TERM", "xterm"},
                   {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    options.env.insert(extra_env.begin(), extra_env.end());
    options.env["PROBOARD"] = proboard.value_or(Dir());
    options.cwd = board.path();
    options.faketime = "1995-03-05 09:07:00";
    return testing::RunConnbarBinary(options);
  }

  std::string Reading() const { return "Reading " + Dir() + "\\CONFIG.PRO   done\n"; }
  std::string Analysing(const std::string& count) const {
    return "Analysing " + Dir() + "\\BINLOG.PB" + count + "   done\n";
  }
  static std::string ChartLines(const std::string& chart_dir = "charts\\") {
    return "Writing ASCII - File : " + chart_dir + "CONNBAR.ASC   done\n" +
           "Writing ANSI  - File : " + chart_dir + "CONNBAR.ANS   done\n";
  }

  testing::TempDir board;
  std::map<std::string, std::string> extra_env;
};

// The summary of 3 calls at 2400, 1 at 9600 and 2 local logins.
const std::string kMixedSummary =
    "    0 x   300 connect(s)      0.00 %      0 x  1200 connect(s)      0.00 %\n"
    "    3 x  2400 connect(s)     75.00 %      0 x  4800 connect(s)      0.00 %\n"
    "    1 x  9600 connect(s)     25.00 %      0 x 12000 connect(s)      0.00 %\n"
    "    0 x 14400 connect(s)      0.00 %      0 x 16800 connect(s)      0.00 %\n"
    "    0 x 19200 connect(s)      0.00 %      0 x 21600 connect(s)      0.00 %\n"
    "    0 x 24000 connect(s)      0.00 %      0 x 26400 connect(s)      0.00 %\n"
    "    0 x 28800 connect(s)      0.00 %      0 x 38400 connect(s)      0.00 %\n"
    "    0 x 57600 connect(s)      0.00 %      0 x 64000 connect(s)      0.00 %\n"
    "    0 x115200 connect(s)      0.00 %      0 x other connect(s)      0.00 %\n"
    "Total :     4 connects      100.00 %        +     2 local logins found \n";

const std::vector<std::int32_t> kMixedCalls = {2400, 0, 2400, 9600, 0, 2400};

TEST_F(ConnbarRun, MissingOrEmptyProboard) {
  const std::string screen =
      "Enviroment Variable : PROBOARD not found\n"
      "THIS Program will NOT work on any OTHER BBS-SYSTEM than PROBOARD\n";
  testing::RunOptions options;
  options.args = {"ALL"};
  options.env = {{"LC_ALL", "C"}};
  const testing::RunResult missing = testing::RunConnbarBinary(options);
  EXPECT_EQ(missing.exit_code, 0);
  EXPECT_EQ(missing.out, screen);
  const testing::RunResult empty = Run({"ALL"}, "");
  EXPECT_EQ(empty.exit_code, 0);
  EXPECT_EQ(empty.out, screen);
  EXPECT_EQ(empty.err, "");
}

TEST_F(ConnbarRun, NoParameterShowsUsage) {
  const testing::RunResult result = Run({}, "/no/such/board");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out,
            "\n\nminimum 1 Commandline Parameter required\n\n"
            "CommandLine : \n"
            "   CONNBAR <BAUDRATES>- generate Stats for given Baudrates only\n"
            "or CONNBAR ALL        - generate Stats for all rates from 300 to 115200 bps :-)\n"
            "or CONNBAR NORM       - generate Stats for all rates from 2400 to 28800 bps\n"
            "or CONNBAR FOUND      - generate Stats for all rates found\n"
            "\n\n"
            "Example : CONNBAR 9600 14400  - generates Stats only for 9600 and 14400\n"
            "\nTry them out :-)\n"
            "\n..fast...faster ...ProBoard :-)\n"
            "\n");
}

TEST_F(ConnbarRun, MixedLogInEveryLayout) {
  WriteBoard(LogRecords(kMixedCalls));
  const std::pair<std::vector<std::string>, std::string> layouts[] = {
      {{"ALL"}, "all"}, {{"NORM"}, "norm"}, {{"FOUND"}, "found"}, {{"2400", "9600"}, "list"}};
  for (const auto& [args, name] : layouts) {
    const testing::RunResult result = Run(args);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, kBanner + Reading() + Analysing("    6") + ChartLines() + kRule + "\n" +
                              kMixedSummary + kClosing);
    testing::ExpectBytesMatchFixture(ReadFile(board / "charts/CONNBAR.ASC"),
                                     "app/testdata/mixed_" + name + ".asc.txt");
    testing::ExpectBytesMatchFixture(ReadFile(board / "charts/CONNBAR.ANS"),
                                     "app/testdata/mixed_" + name + ".ans.txt");
  }
}

TEST_F(ConnbarRun, ASingleWordThatIsNoKeywordWritesNoChart) {
  WriteBoard(LogRecords(kMixedCalls));
  WriteFile(board / "charts/CONNBAR.ASC", "earlier chart");
  for (const char* word : {"2400", "all", "Found"}) {
    const testing::RunResult result = Run({word});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out,
              kBanner + Reading() + Analysing("    6") + kRule + "\n" + kMixedSummary + kClosing);
  }
  EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ASC"), "earlier chart");
  EXPECT_FALSE(std::filesystem::exists(board / "charts/CONNBAR.ANS"));
}

TEST_F(ConnbarRun, ALongerChartIsReplacedCompletely) {
  WriteBoard(LogRecords(kMixedCalls));
  WriteFile(board / "charts/connbar.asc", std::string(100000, 'x'));
  ASSERT_EQ(Run({"FOUND"}).exit_code, 0);
  testing::ExpectBytesMatchFixture(ReadFile(board / "charts/connbar.asc"),
                                   "app/testdata/mixed_found.asc.txt");
  EXPECT_FALSE(std::filesystem::exists(board / "charts/CONNBAR.ASC"));
}

TEST_F(ConnbarRun, AMissingChartDirectoryShowsOnlyDone) {
  WriteBoard(LogRecords(kMixedCalls), "nowhere\\");
  const testing::RunResult result = Run({"ALL"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, kBanner + Reading() + Analysing("    6") + "   done\n   done\n" + kRule +
                            "\n" + kMixedSummary + kClosing);
}

TEST_F(ConnbarRun, SummaryNumbers) {
  struct Case {
    std::vector<std::int32_t> calls;
    std::string count;
    std::string some_rows;  // rows of the summary that tell this case apart
  };
  const Case cases[] = {
      {std::vector<std::int32_t>(5, 33600), "    5",
       "    0 x115200 connect(s)      0.00 %      5 x other connect(s)    100.00 %\n"
       "Total :     5 connects      100.00 %        +     0 local logins found \n"},
      {{7200, 7200, 0}, "    3",
       "    0 x115200 connect(s)      0.00 %      0 x other connect(s)      0.00 %\n"
       "Total :     2 connects      100.00 %        +     1 local logins found \n"},
      {{0, 0}, "    2",
       "    0 x115200 connect(s)      0.00 %      0 x other connect(s)      0.00 %\n"
       "Total :     0 connects        0.00 %        +     2 local logins found \n"},
      {std::vector<std::int32_t>(100001, 28800), "100001",
       "    0 x 24000 connect(s)      0.00 %      0 x 26400 connect(s)      0.00 %\n"
       "100001 x 28800 connect(s)    100.00 %      0 x 38400 connect(s)      0.00 %\n"},
  };
  for (const Case& c : cases) {
    WriteBoard(LogRecords(c.calls));
    const testing::RunResult result = Run({"FOUND"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out.rfind(kBanner + Reading() + Analysing(c.count) + ChartLines(), 0), 0u)
        << result.out;
    EXPECT_NE(result.out.find(c.some_rows), std::string::npos) << result.out;
  }
}

TEST_F(ConnbarRun, BoardFilesMissingEmptyWholeAndBroken) {
  const std::string config = ConfigRecord("charts\\");
  const std::string log = LogRecords({2400, 9600});
  struct Case {
    const char* what;
    std::optional<std::string> config, log;
    int exit_code;
    std::string out;  // the console up to the charts or the error
    std::string err;
  };
  const std::string where_config = Dir() + "\\config.pro";
  const std::string where_log = Dir() + "\\binlog.pb";
  const Case cases[] = {
      {"both missing", std::nullopt, std::nullopt, 0,
       kBanner + Reading() + Analysing("") + ChartLines(""), ""},
      {"both empty", "", "", 0, kBanner + Reading() + Analysing("") + ChartLines(""), ""},
      {"two whole config records", config + config, log, 0,
       kBanner + Reading() + Analysing("    2") + ChartLines(), ""},
      {"config one byte short", config.substr(1), log, 100,
       kBanner + "Reading " + Dir() + "\\CONFIG.PRO",
       "Runtime error 100 at ReadChartDir " + where_config + ".\n"},
      {"config one byte long", config + "x", log, 100,
       kBanner + "Reading " + Dir() + "\\CONFIG.PRO",
       "Runtime error 100 at ReadChartDir " + where_config + ".\n"},
      {"log one byte short", config, log.substr(1), 100,
       kBanner + Reading() + "Analysing " + Dir() + "\\BINLOG.PB",
       "Runtime error 100 at ScanConnectLog " + where_log + ".\n"},
      {"log one byte long", config, log + "x", 100,
       kBanner + Reading() + "Analysing " + Dir() + "\\BINLOG.PB",
       "Runtime error 100 at ScanConnectLog " + where_log + ".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(board / "CONFIG.PRO");
    std::filesystem::remove(board / "BINLOG.PB");
    std::filesystem::remove(board / "CONNBAR.ASC");
    std::filesystem::remove(board / "CONNBAR.ANS");
    if (c.config) WriteFile(board / "CONFIG.PRO", *c.config);
    if (c.log) WriteFile(board / "BINLOG.PB", *c.log);
    const testing::RunResult result = Run({"ALL"});
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.err, c.err);
    if (c.exit_code == 0) {
      EXPECT_EQ(result.out.rfind(c.out, 0), 0u) << result.out;
    } else {
      EXPECT_EQ(result.out, c.out);
    }
  }
}

TEST_F(ConnbarRun, BoardFilesThatAreDirectoriesOrUnreadableAreSkipped) {
  std::filesystem::create_directory(board / "config.pro");
  WriteFile(board / "BINLOG.PB", LogRecords({2400}));
  ::chmod((board / "BINLOG.PB").c_str(), 0);
  const testing::RunResult result = Run({"ALL"});
  EXPECT_EQ(result.exit_code, 0);
  // Root reads a file without read permission all the same.
  const std::string count = ::geteuid() == 0 ? "    1" : "";
  EXPECT_EQ(result.out.rfind(kBanner + Reading() + Analysing(count) + ChartLines(""), 0), 0u)
      << result.out;
}

TEST_F(ConnbarRun, TheSampleBoardInEveryLayout) {
  std::filesystem::copy(CONNBAR_SOURCE_DIR "/examples/board", board.path(),
                        std::filesystem::copy_options::recursive);
  const std::string system_dir = (board / "PB").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"ALL"}, {"NORM"}, {"FOUND"}, {"14400", "28800", "2400"}}) {
    std::filesystem::remove(board / "PB/TXTFILES/CONNBAR.ASC");
    std::filesystem::remove(board / "PB/TXTFILES/CONNBAR.ANS");
    const testing::RunResult result = Run(args, system_dir);
    EXPECT_EQ(result.exit_code, 0) << args[0];
    EXPECT_NE(result.out.find(ChartLines("C:\\PB\\TXTFILES\\")), std::string::npos) << result.out;
    const std::string ascii = ReadFile(board / "PB/TXTFILES/CONNBAR.ASC");
    const std::string ansi = ReadFile(board / "PB/TXTFILES/CONNBAR.ANS");
    EXPECT_EQ(ascii.rfind("Baudrate Statistic generated on  5 Mar 1995 at  9:07 for the last  1447 Calls\r\n", 0), 0u);
    EXPECT_TRUE(ansi.ends_with("\x1B[0m\x1B[255D"));
  }
}

TEST_F(ConnbarRun, AChartWhoseWritesFailStopsTheRunWithError101) {
  WriteBoard(LogRecords(kMixedCalls));
  std::filesystem::create_symlink("/dev/full", board / "charts/CONNBAR.ASC");
  const testing::RunResult result = Run({"ALL"});
  EXPECT_EQ(result.exit_code, 101);
  EXPECT_EQ(result.out, kBanner + Reading() + Analysing("    6") +
                            "Writing ASCII - File : charts\\CONNBAR.ASC");
  EXPECT_EQ(result.err, "Runtime error 101 at WriteAsciiChart charts\\CONNBAR.ASC.\n");
  EXPECT_FALSE(std::filesystem::exists(board / "charts/CONNBAR.ANS"));
}

TEST_F(ConnbarRun, FailedConsoleOutputIsError160) {
  WriteBoard(LogRecords(kMixedCalls));
  testing::RunOptions full;
  full.stdout_path = "/dev/full";
  testing::RunOptions gone;
  gone.stdout_to_closed_pipe = true;
  for (const testing::RunOptions& console : {full, gone}) {
    const testing::RunResult result = Run({"ALL"}, std::nullopt, console);
    EXPECT_EQ(result.exit_code, 160);
    EXPECT_EQ(result.err, "Runtime error 160 at console output.\n");
  }
}

TEST_F(ConnbarRun, AChartThatCannotBeCreatedIsSkippedAndLeftAlone) {
  WriteBoard(LogRecords(kMixedCalls));
  std::filesystem::create_directory(board / "charts/CONNBAR.ASC");  // a directory of that name
  WriteFile(board / "charts/CONNBAR.ANS", "earlier chart");
  ::chmod((board / "charts/CONNBAR.ANS").c_str(), 0444);
  const testing::RunResult result = Run({"ALL"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(std::filesystem::is_directory(board / "charts/CONNBAR.ASC"));
  if (::geteuid() == 0) {
    // Root writes a read-only file all the same.
    EXPECT_NE(result.out.find(Analysing("    6") + "   done\nWriting ANSI  - File : "),
              std::string::npos)
        << result.out;
  } else {
    EXPECT_NE(result.out.find(Analysing("    6") + "   done\n   done\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(ReadFile(board / "charts/CONNBAR.ANS"), "earlier chart");
  }
}

// Boards whose CONFIG.PRO holds DOS paths, as a board run under a DOS emulator has them.
class DosPathRun : public ConnbarRun {
 protected:
  void SetUp() override {
    ConnbarRun::SetUp();
    const auto shipped = std::filesystem::path(CONNBAR_SOURCE_DIR) / "../shared/fixtures/CONFIG.PRO";
    if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "no " << shipped;
    installed_config = ReadFile(shipped);  // its text-files path is C:\PB\TXTFILES\.
    std::filesystem::create_directories(board / "dos/pb/txtfiles");
  }

  std::string DosBoard() const { return (board / "dos/pb").string(); }

  void WriteDosBoard(const std::string& config) {
    WriteFile(board / "dos/pb/CONFIG.PRO", config);
    WriteFile(board / "dos/pb/BINLOG.PB", LogRecords(kMixedCalls));
  }

  std::string installed_config;
};

TEST_F(DosPathRun, TheDriveIsInferredFromTheSystemDirectory) {
  WriteDosBoard(installed_config);
  WriteFile(board / "dos/pb/txtfiles/connbar.asc", std::string(50000, 'x'));
  const testing::RunResult result = Run({"ALL"}, DosBoard());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find(ChartLines("C:\\PB\\TXTFILES\\")), std::string::npos) << result.out;
  testing::ExpectBytesMatchFixture(ReadFile(board / "dos/pb/txtfiles/connbar.asc"),
                                   "app/testdata/mixed_all.asc.txt");
  testing::ExpectBytesMatchFixture(ReadFile(board / "dos/pb/txtfiles/CONNBAR.ANS"),
                                   "app/testdata/mixed_all.ans.txt");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(board / "dos/pb/txtfiles"),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(DosPathRun, AMappedDriveWinsAndProboardMayBeADosPath) {
  WriteDosBoard(installed_config);
  std::filesystem::create_directories(board / "mapped/PB/TxtFiles");
  extra_env["CONNBAR_DRIVE_C"] = (board / "mapped").string();
  const testing::RunResult host = Run({"ALL"}, DosBoard());
  EXPECT_EQ(host.exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(board / "mapped/PB/TxtFiles/CONNBAR.ASC"));
  EXPECT_TRUE(std::filesystem::exists(board / "mapped/PB/TxtFiles/CONNBAR.ANS"));
  EXPECT_FALSE(std::filesystem::exists(board / "dos/pb/txtfiles/CONNBAR.ASC"));

  extra_env["CONNBAR_DRIVE_C"] = (board / "dos").string();
  const testing::RunResult dos = Run({"ALL"}, "C:\\PB");
  EXPECT_EQ(dos.exit_code, 0);
  EXPECT_EQ(dos.out.rfind(kBanner + "Reading C:\\PB\\CONFIG.PRO   done\n" +
                              "Analysing C:\\PB\\BINLOG.PB    6   done\n" +
                              ChartLines("C:\\PB\\TXTFILES\\"), 0),
            0u)
      << dos.out;
  EXPECT_TRUE(std::filesystem::exists(board / "dos/pb/txtfiles/CONNBAR.ASC"));
}

TEST_F(DosPathRun, AChartDirWithoutTrailingBackslashIsAPlainPrefix) {
  WriteDosBoard(ConfigRecord("C:\\PB\\TXTFILES"));
  const testing::RunResult result = Run({"FOUND"}, DosBoard());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find(ChartLines("C:\\PB\\TXTFILES")), std::string::npos) << result.out;
  EXPECT_TRUE(std::filesystem::exists(board / "dos/pb/TXTFILESCONNBAR.ASC"));
  EXPECT_TRUE(std::filesystem::exists(board / "dos/pb/TXTFILESCONNBAR.ANS"));
}

TEST_F(DosPathRun, AnUnmappedDriveCreatesNoChart) {
  WriteDosBoard(ConfigRecord("D:\\BBS\\TXTFILES\\"));
  const testing::RunResult result = Run({"FOUND"}, DosBoard());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find("BINLOG.PB    6   done\n   done\n   done\n"), std::string::npos)
      << result.out;
}

}  // namespace
}  // namespace connbar
