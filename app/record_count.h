#ifndef CONNBAR_APP_RECORD_COUNT_H_
#define CONNBAR_APP_RECORD_COUNT_H_

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "base/clock.h"
#include "base/console.h"

namespace connbar {

// The number of log records read, shown on the Analysing line as the scan
// goes on. It stands at row 4, column 27, right-aligned in 5, while the
// Analysing text ends before that column; a longer text (a host path) gets
// it one blank behind its end, so that no part of the path is overwritten.
// On a terminal it is redrawn at most 20 times a second; a console that
// cannot place text gets it once, at the end, with a blank before it.
class RecordCountDisplay {
 public:
  // Made right after the Analysing text of text_columns columns is written.
  RecordCountDisplay(Console& console, SteadyClock clock, std::size_t text_columns);

  void Show(std::int64_t records);
  // The count when the scan is over; nothing when no record was read.
  void Finish(std::int64_t records);

 private:
  void Draw(std::int64_t records);

  Console& console_;
  SteadyClock clock_;
  bool at_fixed_place_;
  bool drawn_ = false;
  std::int64_t shown_ = 0;
  std::chrono::steady_clock::time_point last_drawn_;
};

}  // namespace connbar

#endif  // CONNBAR_APP_RECORD_COUNT_H_
