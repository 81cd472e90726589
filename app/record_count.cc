/*
 * Draws a running count on the console, at a fixed place or at a mark set once by the constructor.
 * Show holds redraws back by the clock and Finish draws only a count not yet shown. Both go
 * through Draw, which keeps what was drawn and when.
 */
#include "app/record_count.h"

#include "base/number_text.h"

namespace connbar {
namespace {

constexpr ScreenPosition kCountPosition = {4, 27};
constexpr int kCountField = 5;
constexpr auto kRedrawInterval = std::chrono::milliseconds(50);

// The count right-aligned in its field, and always a blank before it.
std::string BehindText(std::int64_t records) {
  std::string text = RightAligned(records, kCountField);
  // Five digits fill the field, so 12345 gets a blank put before it, while 6 already has four.
  if (text.front() != ' ') text.insert(0, 1, ' ');
  return text;
}

}  // namespace

RecordCountDisplay::RecordCountDisplay(Console& console, SteadyClock clock, std::size_t text_columns)
    : console_(console),
      clock_(std::move(clock)),
      at_fixed_place_(text_columns < static_cast<std::size_t>(kCountPosition.column)) {
  // The mark has to be set while the cursor still stands at the end of the text.
  if (console_.PlacesText() && !at_fixed_place_) console_.MarkPlace();
}

void RecordCountDisplay::Draw(std::int64_t records) {
  if (at_fixed_place_) {
    console_.WriteAt(kCountPosition, RightAligned(records, kCountField));
  } else {
    console_.WriteAtMark(" " + std::to_string(records));
  }
  drawn_ = true;
  shown_ = records;
  last_drawn_ = clock_();
}

void RecordCountDisplay::Show(std::int64_t records) {
  if (!console_.PlacesText()) return;
  if (drawn_ && clock_() - last_drawn_ < kRedrawInterval) return;
  Draw(records);
}

void RecordCountDisplay::Finish(std::int64_t records) {
  if (records == 0) return;
  if (!console_.PlacesText()) {
    console_.Write(BehindText(records));
    return;
  }
  if (!drawn_ || shown_ != records) Draw(records);
}

}  // namespace connbar
