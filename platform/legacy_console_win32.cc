/*
 * Draws console operations through the Windows console API and keeps the attributes found at the
 * start so they can be given back. Board text passes through Glyphs, while host text and line ends
 * go straight to Put, which does the writing. Check records a failed call in the status, after
 * which Put writes nothing more. The destructor and Abandon restore the attributes without looking
 * at the status, so that is still tried after a failure.
 */
#include "platform/legacy_console_win32.h"

#include <string>

#include "base/cp437.h"
#include "base/host_text.h"
#include "platform/interruption_win32.h"
#include "platform/wide_text_win32.h"

namespace connbar {
namespace {

// The foreground bits of a console attribute; the background is never changed.
constexpr WORD kForeground = 0x0F;

// The PC's colour numbers are the console's attribute bits themselves
// (1 blue, 2 green, 4 red, 8 intensity).
WORD ConsoleColour(Colour colour) { return static_cast<WORD>(static_cast<int>(colour) & kForeground); }

Status ConsoleFailure() {
  return Status::Failure(StatusKind::kIo, "console error " + std::to_string(::GetLastError()));
}

class LegacyConsole final : public Console {
 public:
  LegacyConsole(HANDLE console, bool colour) : console_(console), colour_(colour) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    // If the query fails, original_ keeps its default of 0x07, and that is what gets restored.
    if (::GetConsoleScreenBufferInfo(console_, &info)) original_ = info.wAttributes;
    attributes_ = original_;
    RestoreConsoleAttributesOnInterruption(console_, original_);
  }
  ~LegacyConsole() override { GiveBack(/*end_row=*/false); }

  void Clear() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!Check(::GetConsoleScreenBufferInfo(console_, &info))) return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done = 0;
    const COORD origin{0, 0};
    // The && stops at the first failing call, so GetLastError still belongs to it when Check reads
    // it.
    Check(::FillConsoleOutputCharacterW(console_, L' ', cells, origin, &done) &&
          ::FillConsoleOutputAttribute(console_, attributes_, cells, origin, &done) &&
          ::SetConsoleCursorPosition(console_, origin));
    row_open_ = false;
  }
  void Write(std::string_view text) override { Glyphs(text); }
  // Host text is UTF-8 on Windows, shown as itself, never a control character.
  void WriteHost(std::string_view text) override {
    Put(Utf8ToWide(HostTerminalText(text, HostEncoding::kUtf8, TextEncoding::kUtf8Glyphs)));
    row_open_ = row_open_ || !text.empty();
  }
  void EndLine() override {
    // Sent through Put as real control characters; Glyphs would turn each byte into a glyph.
    Put(L"\r\n");
    row_open_ = false;
  }

  bool PlacesText() const override { return true; }
  void WriteAt(ScreenPosition position, std::string_view text) override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!Check(::GetConsoleScreenBufferInfo(console_, &info))) return;
    // Positions count from 1 and cells from 0: row 4, column 27 in a window whose Top is 10 and
    // Left 0 is cell X 26, Y 13.
    const COORD at{static_cast<SHORT>(info.srWindow.Left + position.column - 1),
                   static_cast<SHORT>(info.srWindow.Top + position.row - 1)};
    if (!Check(::SetConsoleCursorPosition(console_, at))) return;
    Glyphs(text);
  }
  void MarkPlace() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (Check(::GetConsoleScreenBufferInfo(console_, &info))) mark_ = info.dwCursorPosition;
  }
  // The mark itself does not move, so a second write covers the first: "1" and then "2" leaves
  // "2".
  void WriteAtMark(std::string_view text) override {
    if (!Check(::SetConsoleCursorPosition(console_, mark_))) return;
    Glyphs(text);
  }

  void Finish() override {
    if (status().ok()) Check(::SetConsoleTextAttribute(console_, original_));
    attributes_ = original_;
  }
  void Abandon() override { GiveBack(/*end_row=*/true); }

 private:
  void ApplyColour(Colour colour, Blink) override {
    if (!colour_) return;
    // Only the low four bits change: yellow (14) on 0x17 gives 0x10 | 0x0E = 0x1E.
    attributes_ = static_cast<WORD>((attributes_ & ~kForeground) | ConsoleColour(colour));
    if (status().ok()) Check(::SetConsoleTextAttribute(console_, attributes_));
  }

  // Never fails: the console may be what failed.
  void GiveBack(bool end_row) {
    if (end_row && row_open_) {
      DWORD put = 0;
      ::WriteConsoleW(console_, L"\r\n", 2, &put, nullptr);
    }
    row_open_ = false;
    ::SetConsoleTextAttribute(console_, original_);
  }

  void Glyphs(std::string_view text) {
    std::wstring wide;
    for (const char c : text) wide += static_cast<wchar_t>(Cp437Glyph(static_cast<unsigned char>(c)));
    Put(wide);
    row_open_ = row_open_ || !text.empty();
  }

  void Put(std::wstring_view text) {
    // One call may take only part of the text, so the rest is sent again; zero characters taken
    // counts as failure, or the loop would never end.
    while (status().ok() && !text.empty()) {
      DWORD put = 0;
      if (!Check(::WriteConsoleW(console_, text.data(), static_cast<DWORD>(text.size()), &put, nullptr) &&
                 put > 0)) {
        return;
      }
      text.remove_prefix(put);
    }
  }

  bool Check(BOOL done) {
    // Only the first failure is kept, as later ones may just follow from it.
    if (!done && status().ok()) Fail(ConsoleFailure());
    return done != 0;
  }

  HANDLE console_;
  bool colour_;
  WORD original_ = 0x07;
  WORD attributes_ = 0x07;
  COORD mark_{0, 0};
  // True when text was written since the last Clear or EndLine; Abandon then ends the row.
  bool row_open_ = false;
};

}  // namespace

std::unique_ptr<Console> MakeLegacyConsole(HANDLE console, bool colour) {
  return std::make_unique<LegacyConsole>(console, colour);
}

}  // namespace connbar
