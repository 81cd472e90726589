#ifndef CONNBAR_BASE_CONSOLE_H_
#define CONNBAR_BASE_CONSOLE_H_

#include <string_view>
#include <utility>

#include "base/status.h"

namespace connbar {

// The PC console's text colours by number.
enum class Colour {
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

enum class Blink { kOff, kOn };

// A place on the screen, counted from 1 at its top left.
struct ScreenPosition {
  int row = 1;
  int column = 1;
};

// The console the run reports on. Text is code page 437; a piece of text
// either ends its row with EndLine or is continued by the next piece. A row
// may go out whole when it ends, and text placed on the screen at once.
// Every write is checked, but a write returns nothing: a screen or a chart
// line is drawn in many pieces, and a failure returned by each would be
// checked at every one of them. So the console keeps its first failure and
// writes nothing after it, and the run asks status() after each stage:
// that one place turns a console failure into the stop it is.
class Console {
 public:
  virtual ~Console() = default;

  virtual void Clear() = 0;
  // Sets the foreground colour and the blink attribute, never the background.
  void SetColour(Colour colour, Blink blink = Blink::kOff) { ApplyColour(colour, blink); }
  virtual void Write(std::string_view text) = 0;
  // Text of the host's (PROBOARD, a host path), shown as the host encodes it.
  virtual void WriteHost(std::string_view text) = 0;
  virtual void EndLine() = 0;

  // Whether text can be placed at a row and column, or again at a marked
  // place: a terminal can, a file or pipe cannot, and there the two calls
  // below do nothing.
  virtual bool PlacesText() const = 0;
  virtual void WriteAt(ScreenPosition position, std::string_view text) = 0;
  // Marks where the cursor stands, so that WriteAtMark can write there
  // again and again, each time over what it wrote before.
  virtual void MarkPlace() = 0;
  virtual void WriteAtMark(std::string_view text) = 0;

  // The end of the run's output: a terminal gets its own colour back.
  virtual void Finish() = 0;

  // The run stopped early: a terminal gets the open row ended, so that the
  // error line starts on a row of its own, and its own colour back. Never
  // fails: the console may be what failed.
  virtual void Abandon() = 0;

  // Ok, or the first write that failed and why ("Broken pipe").
  const Status& status() const { return status_; }

 protected:
  void Fail(Status failure) {
    if (status_.ok()) status_ = std::move(failure);
  }

 private:
  Status status_ = Status::Ok();

  virtual void ApplyColour(Colour colour, Blink blink) = 0;
};

}  // namespace connbar

#endif  // CONNBAR_BASE_CONSOLE_H_
