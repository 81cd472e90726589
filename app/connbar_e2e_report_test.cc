// End-to-end runs with the report options: the window, labels, the
// activity bulletins and the files for the web page and the monitoring,
// each checked by the tool its users run.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "testing/e2e_fixture.h"

namespace connbar {
namespace {

using namespace connbar::testing;

// A board of today's: calls today and yesterday (one past midnight), on the
// window's first day and the day before it, a local login, a future call,
// an undated one and one on node 65535.
const std::vector<DatedCall> kDatedCalls = {
    {57600, 2027, 1, 3, 22, 10, 1}, {57600, 2027, 1, 2, 23, 58, 2},   {38400, 2026, 12, 5, 9, 0, 3},
    {57600, 2026, 12, 4, 9, 0, 1},  {0, 2027, 1, 1, 12, 0, 1},        {57600, 2027, 1, 9, 12, 0, 1},
    {2400, 2027, 2, 30, 12, 0, 1},  {28800, 2027, 1, 1, 0, 5, 65535},
};

const std::vector<std::string> kNewBulletins = {"CONNHOUR.ASC", "CONNHOUR.ANS", "CONNWEEK.ASC",
                                                "CONNWEEK.ANS", "CONNDAYS.ASC", "CONNDAYS.ANS",
                                                "CONNNODE.ASC", "CONNNODE.ANS"};

bool Runs(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

class ReportRun : public ConnbarRun {
 protected:
  // The clock of 3 January 2027, 22:15:07 UTC, a Sunday.
  RunResult RunToday(std::vector<std::string> args) const {
    RunOptions today;
    today.faketime = "2027-01-03 22:15:07";
    return Run(std::move(args), std::nullopt, today);
  }
  std::string Output(const std::string& name) const { return ReadFile(board / name); }
  // A file that names the board, the board's folder as BOARD.
  std::string Unplaced(const std::string& name) const {
    std::string bytes = Output(name);
    for (std::size_t at; (at = bytes.find(Dir())) != std::string::npos;)
      bytes.replace(at, Dir().size(), "BOARD");
    return bytes;
  }
};

// Wine's clock cannot be moved: the Windows build's window is tested in
// memory, and testing/run_windows_tests.sh runs it on a board of today.
#define CONNBAR_NEED_FAKETIME() \
  if (!HaveFaketime()) GTEST_SKIP() << "faketime is not installed: this test runs on 3 January 2027"

// Every output of a run on a dated board, byte for byte, and the console
// with its window line.
TEST_F(ReportRun, EveryOutputOfADatedBoard) {
  CONNBAR_NEED_FAKETIME();
  WriteBoard(DatedLogRecords(kDatedCalls));
  const RunResult result = RunToday({"FOUND", "--activity", "--days", "30", "--label=57600=Telnet", "--svg",
                                     "board.svg", "--prom", "board.prom", "--json", "board.json"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::string written;
  for (const std::string name :
       {"CONNBAR.ASC", "CONNBAR.ANS", "CONNHOUR.ASC", "CONNHOUR.ANS", "CONNWEEK.ASC", "CONNWEEK.ANS",
        "CONNDAYS.ASC", "CONNDAYS.ANS", "CONNNODE.ASC", "CONNNODE.ANS"}) {
    written += std::string(name.ends_with("ASC") ? "Writing ASCII" : "Writing ANSI ") + " - File : charts\\" +
               name + "   done\n";
  }
  written +=
      "Writing SVG   - File : board.svg   done\nWriting Prom  - File : board.prom   done\n"
      "Writing JSON  - File : board.json   done\n";
  EXPECT_EQ(result.out, kBanner + Reading() + Analysing("    8") + written + kRule + "\n" +
                            "    0 x   300 connect(s)      0.00 %      0 x  1200 connect(s)      0.00 %\n"
                            "    0 x  2400 connect(s)      0.00 %      0 x  4800 connect(s)      0.00 %\n"
                            "    0 x  9600 connect(s)      0.00 %      0 x 12000 connect(s)      0.00 %\n"
                            "    0 x 14400 connect(s)      0.00 %      0 x 16800 connect(s)      0.00 %\n"
                            "    0 x 19200 connect(s)      0.00 %      0 x 21600 connect(s)      0.00 %\n"
                            "    0 x 24000 connect(s)      0.00 %      0 x 26400 connect(s)      0.00 %\n"
                            "    1 x 28800 connect(s)     25.00 %      1 x 38400 connect(s)     25.00 %\n"
                            "    2 xTelnet connect(s)     50.00 %      0 x 64000 connect(s)      0.00 %\n"
                            "    0 x115200 connect(s)      0.00 %      0 x other connect(s)      0.00 %\n"
                            "Total :     4 connects      100.00 %        +     1 local logins found \n"
                            "Window : 30 days,  5 Dec 2026 to  3 Jan 2027    undated : 1    future : 1\n" +
                            kClosing);
  ExpectBytesMatchFixture(ReadFile(board / "charts/CONNBAR.ASC"), "app/testdata/dated_connbar.asc.txt");
  ExpectBytesMatchFixture(ReadFile(board / "charts/CONNBAR.ANS"), "app/testdata/dated_connbar.ans.txt");
  for (const std::string& name : kNewBulletins) {
    std::string fixture = "app/testdata/dated_" + name + ".txt";
    for (char& c : fixture) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ExpectBytesMatchFixture(ReadFile(board / "charts" / name), fixture);
  }
  ExpectBytesMatchFixture(Unplaced("board.json"), "app/testdata/dated_board.json.txt");
  ExpectBytesMatchFixture(Unplaced("board.prom"), "app/testdata/dated_board.prom.txt");
}

// The JSON by its schema and its numbers (Debian's python3-jsonschema), the
// Prometheus file by promtool, the SVG by xmllint and a real renderer, each
// a tool its users run.
TEST_F(ReportRun, TheMachineOutputsPassTheirUsersTools) {
  CONNBAR_NEED_FAKETIME();
  for (const auto& [tool, package] :
       {std::pair{"/usr/bin/python3 -c 'import jsonschema'", "python3-jsonschema"},
        {"promtool --version", "prometheus"},
        {"xmllint --version", "libxml2-utils"},
        {"rsvg-convert --version", "librsvg2-bin"}}) {
    if (!Runs(tool)) GTEST_SKIP() << package << " is not installed: this test checks an output with it";
  }
  WriteBoard(DatedLogRecords(kDatedCalls));
  const RunResult result = RunToday({"ALL", "--activity", "--days", "30", "--svg", "board.svg", "--prom",
                                     "board.prom", "--json", "board.json"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string schema = std::string(CONNBAR_SOURCE_DIR) + "/docs/connbar-summary.schema.json";
  const std::string check_json =
      "/usr/bin/python3 -c 'import json, sys, jsonschema\n"
      "schema = json.load(open(sys.argv[1])); run = json.load(open(sys.argv[2]))\n"
      "jsonschema.validate(run, schema, cls=jsonschema.Draft202012Validator)\n"
      "assert run[\"calls\"] == 4 and run[\"local\"] == 1 and run[\"records\"] == 5, run\n"
      "assert run[\"undated\"] == 1 and run[\"future\"] == 1, run\n"
      "assert sum(run[\"hours\"]) == 4 and run[\"hours\"][23] == 1 and sum(run[\"weekdays\"]) == 4, run\n"
      "assert sum(n[\"calls\"] for n in run[\"nodes\"]) == run[\"calls\"] and run[\"nodes\"][-1][\"node\"] "
      "== 65535\n"
      "assert len(run[\"days\"]) == 30 and run[\"days\"][0][\"date\"] == \"2026-12-05\"\n"
      "assert run[\"generated\"] == \"2027-01-03T22:15:07+00:00\"\n"
      "assert len(run[\"bulletins\"]) == 10 and all(b[\"replaced\"] for b in run[\"bulletins\"])' ";
  EXPECT_TRUE(Runs(check_json + schema + " " + (board / "board.json").string()));
  const std::string prom = (board / "board.prom").string();
  EXPECT_EQ(std::system(("promtool check metrics < " + prom + " > " + prom + ".lint 2>&1").c_str()), 0);
  EXPECT_EQ(ReadFile(board / "board.prom.lint"), "") << "no lint remark";
  const std::string samples = Output("board.prom");
  const std::string board_label = "{board=\"" + Dir() + "\"";
  for (const std::string& sample : {"connbar_calls" + board_label + ",rate=\"57600\"} 2\n",
                                    "connbar_local_logins" + board_label + "} 1\n",
                                    "connbar_calls_by_node" + board_label + ",node=\"65535\"} 1\n",
                                    "connbar_window_seconds" + board_label + "} 2592000\n",
                                    "connbar_last_run_timestamp_seconds" + board_label + "} 1799014507\n"}) {
    EXPECT_NE(samples.find(sample), std::string::npos) << sample;
  }
  const std::string svg = (board / "board.svg").string();
  EXPECT_TRUE(Runs("xmllint --noout " + svg));
  EXPECT_EQ(std::system(("rsvg-convert -o " + svg + ".png " + svg + " 2> " + svg + ".log").c_str()), 0);
  EXPECT_EQ(ReadFile(board / "board.svg.log"), "") << "no warning";
  // A picture of many colours: its pixel bytes take more than a few values.
  EXPECT_TRUE(
      Runs("python3 -c 'import sys, zlib\n"
           "png = open(sys.argv[1], \"rb\").read(); data = b\"\"; at = 8\n"
           "while at < len(png):\n"
           "    size = int.from_bytes(png[at:at + 4], \"big\"); kind = png[at + 4:at + 8]\n"
           "    data += png[at + 8:at + 8 + size] if kind == b\"IDAT\" else b\"\"; at += size + 12\n"
           "assert len(set(zlib.decompress(data))) > 16' " +
           svg + ".png"));
}

// Without the new options nothing new is written; a bulletin of the new
// ones kept by the sysop is noted, the rest written, and the JSON, last,
// says so.
TEST_F(ReportRun, TheDefaultRunWritesNothingNewAndKeptBulletinsAreNoted) {
  WriteBoard(DatedLogRecords(kDatedCalls));
  const RunResult plain = Run({"ALL"});
  EXPECT_EQ(plain.exit_code, 0) << plain.err;
  EXPECT_EQ(FileNames(board / "charts"), (std::set<std::string>{"CONNBAR.ANS", "CONNBAR.ASC"}));
  WriteFile(board / "charts/CONNWEEK.ASC", "the sysop's own");
  std::filesystem::permissions(board / "charts/CONNWEEK.ASC", std::filesystem::perms::owner_read);
  const RunResult kept = Run({"ALL", "--by-weekday", "--by-hour", "--json", "run.json"});
  EXPECT_EQ(kept.exit_code, 1);
  EXPECT_NE(kept.err.find("cannot write charts/CONNWEEK.ASC"), std::string::npos) << kept.err;
  EXPECT_NE(kept.err.find("read-only"), std::string::npos) << kept.err;
  EXPECT_EQ(ReadFile(board / "charts/CONNWEEK.ASC"), "the sysop's own");
  EXPECT_TRUE(FileNames(board / "charts").contains("CONNHOUR.ANS"));
  EXPECT_TRUE(FileNames(board / "charts").contains("CONNWEEK.ANS"));
  const std::string json = Output("run.json");
  EXPECT_NE(json.find("CONNWEEK.ASC\", \"replaced\": false}"), std::string::npos) << json;
  EXPECT_NE(json.find("CONNWEEK.ANS\", \"replaced\": true}"), std::string::npos) << json;
  EXPECT_NE(json.find("\"notes\": [\n    \"cannot write charts/CONNWEEK.ASC"), std::string::npos) << json;
}

// A misused option reads and writes nothing; a folder in a file's place is
// a note; a log broken while read replaces none of the outputs.
TEST_F(ReportRun, MisusedOptionsFoldersAndBrokenLogs) {
  WriteBoard(DatedLogRecords(kDatedCalls));
  const RunResult misused = Run({"ALL", "--days", "0", "--json", "run.json"}, "/no/such/board");
  EXPECT_EQ(misused.exit_code, 2);
  EXPECT_EQ(misused.out, "");
  EXPECT_EQ(misused.err,
            "connbar: --days 0: the days are a whole number from 1 to 36500; see connbar --help\n");
  EXPECT_FALSE(std::filesystem::exists(board / "run.json"));
  std::filesystem::create_directory(board / "web.svg");
  const RunResult folder =
      Run({"ALL", "--svg", "web.svg", "--prom", "missing/run.prom", "--json", "run.json"});
  EXPECT_EQ(folder.exit_code, 1);
  EXPECT_NE(folder.err.find("cannot write web.svg"), std::string::npos) << folder.err;
  EXPECT_NE(folder.err.find("cannot write missing/run.prom"), std::string::npos) << folder.err;
  EXPECT_TRUE(std::filesystem::exists(board / "run.json"));
  WriteFile(board / "old.json", "old");
  WriteBoard(DatedLogRecords(kDatedCalls) + "cut");
  const RunResult broken = Run({"ALL", "--activity", "--json", "old.json"});
  EXPECT_EQ(broken.exit_code, 100) << broken.err;
  EXPECT_EQ(ReadFile(board / "old.json"), "old");
  EXPECT_FALSE(FileNames(board / "charts").contains("CONNHOUR.ASC"));
}

}  // namespace
}  // namespace connbar
