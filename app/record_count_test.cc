/*
 * Tests the count display on a recording console, whose log shows each place, mark and text in
 * order. The clock is a plain member that a test moves by hand, so the redraw interval is checked
 * without waiting.
 */
#include "app/record_count.h"

#include <gtest/gtest.h>

#include "testing/recording_console.h"

namespace connbar {
namespace {

using namespace std::chrono_literals;

struct Display {
  explicit Display(std::size_t text_columns, bool places_text = true)
      : console(places_text),
        count(
            console, [this] { return now; }, text_columns) {}

  testing::RecordingConsole console;
  std::chrono::steady_clock::time_point now{};
  // Declared last because its constructor may already set a mark on the console, which has to
  // exist by then.
  RecordCountDisplay count;
};

TEST(RecordCountDisplayTest, RedrawnAtMost20TimesASecondAndLastAtTheEnd) {
  Display display(25);
  display.count.Show(1024);  // the first is drawn at once
  display.now += 10ms;
  display.count.Show(2048);  // too soon
  // Now 55 ms after the draw at 0 ms. The refused call at 10 ms did not start the interval anew.
  display.now += 45ms;
  display.count.Show(3072);
  display.now += 1ms;
  display.count.Finish(40000);  // the final count always shows
  EXPECT_EQ(display.console.log, "[4,27] 1024[4,27] 3072[4,27]40000");

  Display shown(25);
  shown.count.Show(6);
  shown.count.Finish(6);  // not drawn twice
  EXPECT_EQ(shown.console.log, "[4,27]    6");
}

TEST(RecordCountDisplayTest, ALongTextGetsTheCountBehindItsEnd) {
  Display display(26);  // the text ends in column 26: column 27 is free
  display.count.Finish(6);
  EXPECT_EQ(display.console.log, "[4,27]    6");
  Display longer(27);
  longer.count.Show(1024);
  // The mark is set once, so the second draw starts at the same place and covers the first.
  longer.count.Finish(123456);
  EXPECT_EQ(longer.console.log, "[mark][at mark] 1024[at mark] 123456");
}

TEST(RecordCountDisplayTest, APlainConsoleGetsItOnceWithABlankBefore) {
  for (const auto& [records, text] :
       {std::pair<std::int64_t, std::string>{6, "    6"}, {12345, " 12345"}, {26843546, " 26843546"}}) {
    Display plain(80, /*places_text=*/false);
    plain.count.Show(records);
    plain.count.Finish(records);
    EXPECT_EQ(plain.console.log, text);
  }
  Display empty(25, false);
  empty.count.Finish(0);  // no record read: no count
  EXPECT_EQ(empty.console.log, "");
}

}  // namespace
}  // namespace connbar
