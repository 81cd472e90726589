/*
 * Sorts a record's date into undated, future, before the window or inside it, and sets up the
 * totals that Count fills. The constructor sizes the vectors Count indexes, and counts gathered by
 * slot reach the stats only through Finish.
 */
#include "stats/activity.h"

#include "stats/civil_date.h"

namespace connbar {

std::int64_t Activity::ShownFirstDay() const {
  return oldest_day && *oldest_day > first_day ? *oldest_day : first_day;
}

ActivityTally::ActivityTally(const CallWindow& window, CallStats& stats, Activity& activity)
    : window_(window), stats_(stats), activity_(activity) {
  activity_.first_day = window.FirstDay();
  // Both ends are included: a 30-day window gives 30 entries, with today at index 29.
  activity_.days.assign(static_cast<std::size_t>(window_.today - activity_.first_day + 1), 0);
  activity_.nodes.assign(kNodes, 0);
}

ActivityTally::DatePlace ActivityTally::PlaceOf(std::uint32_t key) const {
  DatePlace date;
  date.key = key;
  // The low byte is the day, the next the month, the rest the year: 0x7F0103 is 3 January 2027.
  const int day = static_cast<int>(key & 0xFF), month = static_cast<int>(key >> 8 & 0xFF);
  const int year = 1900 + static_cast<int>(key >> 16);
  if (!IsRealDate(year, month, day)) return date;
  date.day = DayNumber({year, month, day});
  date.weekday = static_cast<std::size_t>(WeekdayOf(date.day));
  if (date.day > window_.today) {
    date.place = Place::kFuture;
  } else if (date.day < activity_.first_day) {
    date.place = Place::kBeforeWindow;
  } else {
    date.place = Place::kInWindow;
    date.index = static_cast<std::size_t>(date.day - activity_.first_day);
  }
  return date;
}

void ActivityTally::CountPlace(Place place) {
  switch (place) {
    case Place::kUndated:
      ++activity_.undated;
      return;
    case Place::kFuture:
      ++activity_.future;
      return;
    case Place::kInWindow:
    case Place::kBeforeWindow:
      // Reads date_, so Count must refresh it before calling here.
      if (!activity_.oldest_day || date_.day < *activity_.oldest_day) activity_.oldest_day = date_.day;
      return;
  }
}

void ActivityTally::Finish() {
  AddSlotCounts(slots_, stats_);
  // Emptied so that a second call adds nothing twice.
  slots_ = {};
}

}  // namespace connbar
