#include "stats/activity.h"

#include <algorithm>

#include "stats/call_slot.h"
#include "stats/civil_date.h"

namespace connbar {

std::int64_t Activity::ShownFirstDay() const {
  return oldest_day && *oldest_day > first_day ? *oldest_day : first_day;
}

ActivityTally::ActivityTally(const CallWindow& window, CallStats& stats, Activity& activity)
    : window_(window), first_day_(window.FirstDay()), stats_(stats), activity_(activity) {
  activity_.first_day = first_day_;
  activity_.days.assign(static_cast<std::size_t>(window_.today - first_day_ + 1), 0);
}

std::optional<std::int64_t> ActivityTally::DayOf(const LoggedCall& call) {
  if (call.hour > 23 || call.minute > 59 || call.second > 59) return std::nullopt;
  const std::uint32_t date = std::uint32_t{call.day} | std::uint32_t{call.month} << 8 |
                             std::uint32_t{call.years_since_1900} << 16;
  if (date != cached_date_) {
    cached_date_ = date;
    const int year = 1900 + call.years_since_1900;
    cached_day_ = IsRealDate(year, call.month, call.day)
                      ? std::optional<std::int64_t>(DayNumber({year, call.month, call.day}))
                      : std::nullopt;
  }
  return cached_day_;
}

void ActivityTally::Count(const LoggedCall& call) {
  const std::optional<std::int64_t> day = DayOf(call);
  if (!day) {
    ++activity_.undated;
  } else if (*day > window_.today) {
    ++activity_.future;
  } else {
    activity_.oldest_day = std::min(activity_.oldest_day.value_or(*day), *day);
  }
  const bool in_window = day && *day <= window_.today && *day >= first_day_;
  if (window_.days && !in_window) return;
  ++activity_.records;
  const std::size_t slot = CallSlotOf(call.rate);
  if (slot == kLocalSlot) {
    ++stats_.local_count;
    return;
  }
  if (slot == kOtherSlot) {
    ++stats_.other_count;
  } else {
    ++stats_.rate_count[slot];
  }
  for (NamedRate& named : stats_.named_other_rates) named.count += named.rate == call.rate;
  ++activity_.nodes[call.node];
  if (!day) return;
  ++activity_.hours[call.hour];
  ++activity_.weekdays[static_cast<std::size_t>(WeekdayOf(*day))];
  if (in_window) ++activity_.days[static_cast<std::size_t>(*day - first_day_)];
}

}  // namespace connbar
