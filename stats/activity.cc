#include "stats/activity.h"

#include "stats/civil_date.h"

namespace connbar {

std::int64_t Activity::ShownFirstDay() const {
  return oldest_day && *oldest_day > first_day ? *oldest_day : first_day;
}

ActivityTally::ActivityTally(const CallWindow& window, CallStats& stats, Activity& activity)
    : window_(window), first_day_(window.FirstDay()), stats_(stats), activity_(activity) {
  activity_.first_day = first_day_;
  activity_.days.assign(static_cast<std::size_t>(window_.today - first_day_ + 1), 0);
  activity_.nodes.assign(kNodes, 0);
}

ActivityTally::DatePlace ActivityTally::PlaceOf(std::uint32_t key) const {
  DatePlace date;
  date.key = key;
  const int day = static_cast<int>(key & 0xFF), month = static_cast<int>(key >> 8 & 0xFF);
  const int year = 1900 + static_cast<int>(key >> 16);
  if (!IsRealDate(year, month, day)) return date;
  date.day = DayNumber({year, month, day});
  date.weekday = static_cast<std::size_t>(WeekdayOf(date.day));
  if (date.day > window_.today) {
    date.place = Place::kFuture;
  } else if (date.day < first_day_) {
    date.place = Place::kBeforeWindow;
  } else {
    date.place = Place::kInWindow;
    date.index = static_cast<std::size_t>(date.day - first_day_);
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
      if (!activity_.oldest_day || date_.day < *activity_.oldest_day) activity_.oldest_day = date_.day;
      return;
  }
}

void ActivityTally::CountNamed(std::int32_t rate) {
  for (NamedRate& named : stats_.named_other_rates) named.count += named.rate == rate;
}

void ActivityTally::Finish() {
  for (std::size_t i = 0; i < kStandardRates; ++i) stats_.rate_count[i] += slots_[i];
  stats_.other_count += slots_[kOtherSlot];
  stats_.local_count += slots_[kLocalSlot];
  slots_ = {};
}

}  // namespace connbar
