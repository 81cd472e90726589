#ifndef CONNBAR_TESTING_E2E_FIXTURE_H_
#define CONNBAR_TESTING_E2E_FIXTURE_H_

// The built connbar, run on small boards written into a temporary directory,
// its console in the plain form (output to a file): what the end-to-end
// tests share. A test that compares the date of a chart pins the clock with
// faketime and says so when faketime is missing.

#include <gtest/gtest.h>

#include "testing/expected_screens.h"
#include "testing/test_util.h"

namespace connbar::testing {

// The console in the plain form under LC_ALL=C: ASCII, the rule of "-".
inline const std::string kRule(80, '-');
inline const std::string kBanner = kTitle + " - calls charted by connect rate, ASC & ANS\n" + kRule + "\n";
inline const std::string kClosing = kRule + "\n" + kTitle + "    done\n";

// For a test that compares a chart's date: the clock is pinned at
// 5 March 1995, 9:07; where it cannot be, the charts are compared without
// their date and time under wine, and elsewhere the test is skipped,
// saying why.
#define CONNBAR_PIN_CLOCK()                                                                     \
  do {                                                                                          \
    if (!::connbar::testing::HaveFaketime() && !::connbar::testing::ComparesChartsUnpinned()) { \
      GTEST_SKIP() << "faketime is not installed: this test compares the date in a chart";      \
    }                                                                                           \
    pin_clock = ::connbar::testing::HaveFaketime();                                             \
  } while (false)

class ConnbarRun : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(board / "charts"); }

  // The board's directory as PROBOARD names it.
  std::string Dir() const { return board.path().string(); }

  void WriteBoard(const std::string& log, const std::string& chart_dir = "charts\\") {
    WriteFile(board / "CONFIG.PRO", ConfigRecord(chart_dir));
    WriteFile(board / "BINLOG.PB", log);
  }

  testing::RunOptions Options(std::vector<std::string> args,
                              const std::optional<std::string>& proboard = std::nullopt,
                              testing::RunOptions options = {}) const {
    options.args = std::move(args);
    // A sanitizer build runs under faketime's preload too.
    options.env = {
        {"LC_ALL", "C"}, {"TZ", "UTC"}, {"TERM", "xterm"}, {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    options.env.insert(extra_env.begin(), extra_env.end());
    options.env["PROBOARD"] = proboard.value_or(Dir());
    options.cwd = board.path();
    if (pin_clock) options.faketime = "1995-03-05 09:07:00";
    return options;
  }

  testing::RunResult Run(std::vector<std::string> args,
                         const std::optional<std::string>& proboard = std::nullopt,
                         testing::RunOptions options = {}) const {
    return testing::RunConnbarBinary(Options(std::move(args), proboard, std::move(options)));
  }

  std::string Reading() const { return "Reading " + Dir() + "\\CONFIG.PRO   done\n"; }
  std::string Analysing(const std::string& count) const {
    return "Analysing " + Dir() + "\\BINLOG.PB" + count + "   done\n";
  }
  static std::string ChartLines(const std::string& chart_dir = "charts\\") {
    return "Writing ASCII - File : " + chart_dir + "CONNBAR.ASC   done\n" +
           "Writing ANSI  - File : " + chart_dir + "CONNBAR.ANS   done\n";
  }

  // A chart against its fixture: whole, or without its date and time when
  // the clock was not pinned.
  void ExpectChart(const std::filesystem::path& chart, const std::string& fixture) const {
    if (pin_clock) {
      ExpectBytesMatchFixture(ReadFile(chart), fixture);
    } else {
      ExpectBytesMatchFixtureButTheStamp(ReadFile(chart), fixture);
    }
  }

  testing::TempDir board;
  std::map<std::string, std::string> extra_env;
  bool pin_clock = false;
};

inline const std::string kSixCallsSummary = Lines(kSixCallsSummaryRows, "\n");

inline const std::vector<std::int32_t> kSixCalls = {2400, 0, 2400, 9600, 0, 2400};

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_E2E_FIXTURE_H_
