#ifndef CONNBAR_TESTING_RECORDING_CONSOLE_H_
#define CONNBAR_TESTING_RECORDING_CONSOLE_H_

#include <exception>
#include <string>
#include <string_view>

#include "base/console.h"

namespace connbar::testing {

// A console that records what it is told, one entry per call, in a form a
// test can compare: "[yellow]" a colour, "[light magenta blink]", "[clear]", "|" a line
// end, "[4,27]" text placed at row 4, column 27, "[mark]" and "[at mark]",
// "[finish]", "[abandon]", and text as it is. Call number fail_call (counting
// from 1) fails as a console on a closed pipe does, and nothing is recorded
// after it; or it throws failure when one is set.
class RecordingConsole final : public Console {
 public:
  explicit RecordingConsole(bool places_text = true, int fail_call = 0)
      : places_text_(places_text), fail_call_(fail_call) {}

  void Clear() override { Record("[clear]"); }
  void Write(std::string_view text) override { Record(text); }
  void WriteHost(std::string_view text) override { Record(text); }
  void EndLine() override { Record("|"); }
  bool PlacesText() const override { return places_text_; }
  void WriteAt(ScreenPosition position, std::string_view text) override {
    Record("[" + std::to_string(position.row) + "," + std::to_string(position.column) + "]" +
           std::string(text));
  }
  void MarkPlace() override { Record("[mark]"); }
  void WriteAtMark(std::string_view text) override { Record("[at mark]" + std::string(text)); }
  void Finish() override { Record("[finish]"); }
  // Never fails, as a real console's does not.
  void Abandon() override { log += "[abandon]"; }

  std::string log;
  int calls = 0;
  std::exception_ptr failure;  // what call fail_call throws instead of failing

 private:
  void ApplyColour(Colour colour, Blink blink) override {
    Record("[" + std::string(ColourName(colour)) + (blink == Blink::kOn ? " blink]" : "]"));
  }
  static std::string_view ColourName(Colour colour) {
    switch (colour) {
      case Colour::kLightGreen:
        return "light green";
      case Colour::kLightCyan:
        return "light cyan";
      case Colour::kLightRed:
        return "light red";
      case Colour::kLightMagenta:
        return "light magenta";
      case Colour::kYellow:
        return "yellow";
      case Colour::kWhite:
        return "white";
    }
    return "no colour";
  }
  void Record(std::string_view entry) {
    if (++calls == fail_call_) {
      if (failure) std::rethrow_exception(failure);
      Fail(Status::Failure(StatusKind::kIo, "Broken pipe"));
    }
    if (status().ok()) log += entry;
  }

  bool places_text_;
  int fail_call_;
};

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_RECORDING_CONSOLE_H_
