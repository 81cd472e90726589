#include "app/run.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

RunInputs Inputs(std::vector<std::string> params, std::map<std::string, std::string> variables) {
  RunInputs inputs;
  inputs.params = std::move(params);
  inputs.environment = [variables](const std::string& name) -> std::optional<std::string> {
    const auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
  inputs.clock = [] { return LocalTime{1995, 3, 5, 9, 7}; };
  return inputs;
}

const std::string kRule(80, '\xC4');

TEST(RunConnbarTest, MissingOrEmptyProboardShowsTheMissingVariableScreen) {
  const std::string screen =
      "[clear][14 blink]Enviroment Variable : PROBOARD not found|[14]THIS Program will NOT work on "
      "any OTHER BBS-SYSTEM than PROBOARD|";
  for (const auto& variables : {std::map<std::string, std::string>{},
                                std::map<std::string, std::string>{{"PROBOARD", ""}}}) {
    testing::RecordingConsole console;
    EXPECT_EQ(RunConnbar(console, Inputs({"ALL"}, variables)), 0);
    EXPECT_EQ(console.log, screen);
  }
}

TEST(RunConnbarTest, NoParameterShowsTheUsageScreen) {
  testing::RecordingConsole console;
  EXPECT_EQ(RunConnbar(console, Inputs({}, {{"PROBOARD", "/nowhere"}})), 0);
  EXPECT_EQ(console.log,
            "[clear][13 blink]||minimum 1 Commandline Parameter required||"
            "[14]CommandLine : |"
            "   CONNBAR <BAUDRATES>- generate Stats for given Baudrates only|"
            "or CONNBAR ALL        - generate Stats for all rates from 300 to 115200 bps :-)|"
            "or CONNBAR NORM       - generate Stats for all rates from 2400 to 28800 bps|"
            "or CONNBAR FOUND      - generate Stats for all rates found|"
            "|"
            "[10]|Example : CONNBAR 9600 14400  - generates Stats only for 9600 and 14400|"
            "|Try them out :-)|"
            "|..fast...faster ...ProBoard :-)|"
            "[11]|");
}

TEST(RunConnbarTest, ACompletedRunInStageOrder) {
  testing::TempDir board;
  testing::WriteFile(board / "CONFIG.PRO", testing::ConfigRecord(board.path().string() + "\\"));
  testing::WriteFile(board / "BINLOG.PB", testing::LogRecords({2400, 2400, 2400, 9600, 0, 0}));
  const std::string dir = board.path().string();
  testing::RecordingConsole console;
  EXPECT_EQ(RunConnbar(console, Inputs({"ALL"}, {{"PROBOARD", dir}})), 0);
  const std::string entry_2400 = "    3 x  2400 connect(s)     75.00 %  ";
  const std::string expected =
      "[clear][14]ProBoard Utility CONNBAR Version 1.00[11] - calls charted by connect rate, ASC & ANS|"
      "[15]" + kRule + "|"
      "[14]Reading " + dir + "\\CONFIG.PRO[12]   done|"
      "[14]Analysing " + dir + "\\BINLOG.PB[count 6][final 6][12]   done[14]|"
      "Writing ASCII - File : " + dir + "\\CONNBAR.ASC[12]   done[14]|"
      "Writing ANSI  - File : " + dir + "\\CONNBAR.ANS[12]   done[14]|"
      "[15]" + kRule + "|[11]"
      "    0 x   300 connect(s)      0.00 %      0 x  1200 connect(s)      0.00 %|" +
      entry_2400 + "    0 x  4800 connect(s)      0.00 %|"
      "    1 x  9600 connect(s)     25.00 %      0 x 12000 connect(s)      0.00 %|"
      "    0 x 14400 connect(s)      0.00 %      0 x 16800 connect(s)      0.00 %|"
      "    0 x 19200 connect(s)      0.00 %      0 x 21600 connect(s)      0.00 %|"
      "    0 x 24000 connect(s)      0.00 %      0 x 26400 connect(s)      0.00 %|"
      "    0 x 28800 connect(s)      0.00 %      0 x 38400 connect(s)      0.00 %|"
      "    0 x 57600 connect(s)      0.00 %      0 x 64000 connect(s)      0.00 %|"
      "    0 x115200 connect(s)      0.00 %      0 x other connect(s)      0.00 %|"
      "Total :     4 connects      100.00 %        +     2 local logins found |"
      "[15]" + kRule + "|"
      "[14]ProBoard Utility CONNBAR Version 1.00 [12]   done[14]|";
  EXPECT_EQ(console.log, expected);
  EXPECT_TRUE(std::filesystem::exists(board / "CONNBAR.ASC"));
}

TEST(RunConnbarTest, ATruncatedLogStopsTheRunWithoutDone) {
  testing::TempDir board;
  testing::WriteFile(board / "binlog.pb", testing::LogRecord(2400) + "x");
  testing::RecordingConsole console;
  const std::string dir = board.path().string();
  try {
    RunConnbar(console, Inputs({"ALL"}, {{"PROBOARD", dir}}));
    ADD_FAILURE() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number, 100);
    EXPECT_EQ(error.where, "ScanConnectLog " + dir + "\\binlog.pb");
  }
  EXPECT_TRUE(console.log.ends_with("[14]Analysing " + dir + "\\BINLOG.PB[count 1]"));
}

}  // namespace
}  // namespace connbar
