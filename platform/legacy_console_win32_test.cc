// The legacy console on a screen buffer of the test's own, read back cell
// by cell: the characters are the screens the terminal tests expect, the
// attributes their colours. Wine needs a console for this: the Windows
// tests run under a pseudo-terminal.

#include "platform/legacy_console_win32.h"

#include <gtest/gtest.h>

#include "app/screens.h"
#include "testing/expected_screens.h"

namespace connbar {
namespace {

constexpr SHORT kColumns = 80, kRows = 25;

class LegacyConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffer_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, 0, nullptr, CONSOLE_TEXTMODE_BUFFER,
                                          nullptr);
    if (buffer_ == INVALID_HANDLE_VALUE && ::AllocConsole()) {
      buffer_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, 0, nullptr, CONSOLE_TEXTMODE_BUFFER,
                                            nullptr);
    }
    if (buffer_ == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no console here: run the tests on a terminal";
    ::SetConsoleScreenBufferSize(buffer_, {kColumns, kRows});
    const SMALL_RECT window{0, 0, kColumns - 1, kRows - 1};
    ::SetConsoleWindowInfo(buffer_, TRUE, &window);
    ::SetConsoleTextAttribute(buffer_, kOriginal);
  }
  void TearDown() override {
    if (buffer_ != INVALID_HANDLE_VALUE) ::CloseHandle(buffer_);
  }

  // The characters of row (from 0), trailing blanks left out.
  std::wstring Row(SHORT row) const {
    std::wstring text;
    for (const CHAR_INFO& cell : Cells(row)) text += cell.Char.UnicodeChar;
    return text.substr(0, text.find_last_not_of(L' ') + 1);
  }
  WORD Attribute(SHORT row, SHORT column) const { return Cells(row)[column].Attributes; }

  static constexpr WORD kOriginal = 0x17;  // light grey on blue: the background must stay
  HANDLE buffer_ = INVALID_HANDLE_VALUE;

 private:
  std::vector<CHAR_INFO> Cells(SHORT row) const {
    std::vector<CHAR_INFO> cells(kColumns);
    SMALL_RECT region{0, row, kColumns - 1, row};
    ::ReadConsoleOutputW(buffer_, cells.data(), {kColumns, 1}, {0, 0}, &region);
    return cells;
  }
};

// An expected line as the screen shows it: its trailing blanks are cells like any other.
std::wstring Wide(const std::string& ascii) {
  const std::wstring wide(ascii.begin(), ascii.end());
  return wide.substr(0, wide.find_last_not_of(L' ') + 1);
}

TEST_F(LegacyConsoleTest, TheUsageScreenInItsColours) {
  const auto console = MakeLegacyConsole(buffer_, true);
  console->Clear();
  ShowUsageScreen(*console);
  console->Finish();
  ASSERT_TRUE(console->status().ok()) << console->status().reason();
  for (std::size_t row = 0; row < testing::kUsageLines.size(); ++row) {
    EXPECT_EQ(Row(static_cast<SHORT>(row)), Wide(testing::kUsageLines[row])) << "row " << row;
  }
  // Blinking light magenta shows as light magenta; the background is kept.
  EXPECT_EQ(Attribute(2, 0), 0x1D);
  EXPECT_EQ(Attribute(4, 0), 0x1E);
  EXPECT_EQ(Attribute(11, 0), 0x1A);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(::GetConsoleScreenBufferInfo(buffer_, &info));
  EXPECT_EQ(info.wAttributes, kOriginal) << "the console's own attributes come back at the end";
}

TEST_F(LegacyConsoleTest, GlyphsAndTheRecordCountInTheirPlaces) {
  const auto console = MakeLegacyConsole(buffer_, true);
  console->Clear();
  for (int row = 0; row < 3; ++row) console->EndLine();
  console->SetColour(Colour::kYellow);
  console->Write("Analysing x\\BINLOG.PB \xC4\xDB\x1B");
  console->WriteAt({4, 27}, "    6");
  console->MarkPlace();
  console->WriteAtMark("1");
  console->WriteAtMark("2");
  console->Abandon();
  ASSERT_TRUE(console->status().ok()) << console->status().reason();
  EXPECT_EQ(Row(3), L"Analysing x\\BINLOG.PB \u2500\u2588\u2190     62");
  EXPECT_EQ(Attribute(3, 26), 0x1E);
}

// The host's own text (PROBOARD, a host path) is UTF-8 from the system's
// UTF-16: shown as itself, Cyrillic and CJK alike, a control character
// never.
TEST_F(LegacyConsoleTest, TheHostsNamesAsThemselves) {
  const auto console = MakeLegacyConsole(buffer_, true);
  console->Clear();
  console->Write("Reading ");
  console->WriteHost("C:\\\xD0\x94\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB0\\\xE5\x85\xAC\x1B");
  console->Finish();
  ASSERT_TRUE(console->status().ok()) << console->status().reason();
  EXPECT_EQ(Row(0).substr(0, 19), L"Reading C:\\\u0414\u043E\u0441\u043A\u0430\\\u516C?");
}

}  // namespace
}  // namespace connbar
