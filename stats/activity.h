#ifndef CONNBAR_STATS_ACTIVITY_H_
#define CONNBAR_STATS_ACTIVITY_H_

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "stats/call_slot.h"
#include "stats/rate_table.h"

namespace connbar {

// What a call record says besides its rate, as the log holds it: the date
// (the year less 1900), when the call began, and the node it came in on.
struct LoggedCall {
  std::int32_t rate = 0;
  std::uint8_t day = 0;
  std::uint8_t month = 0;
  std::uint8_t years_since_1900 = 0;
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  std::uint16_t node = 0;
};

// The days a run counts: with a window, only the calls of its days (today
// and the days - 1 before it); without one, every call, and the chart of
// days shows the last kDayChartDays.
inline constexpr int kDayChartDays = 30;
inline constexpr int kMostWindowDays = 36500;

struct CallWindow {
  std::int64_t today = 0;   // the run's local date as a day number
  std::optional<int> days;  // --days
  std::int64_t FirstDay() const { return today - days.value_or(kDayChartDays) + 1; }
};

inline constexpr std::size_t kNodes = 65536;

// The calls of the log by when and where they came: remote calls only.
struct Activity {
  std::array<std::int64_t, 24> hours{};    // by the hour the call began
  std::array<std::int64_t, 7> weekdays{};  // Monday first
  std::int64_t first_day = 0;              // the window's first day: days[0]
  std::vector<std::int64_t> days;          // from first_day to today
  std::vector<std::int64_t> nodes;         // by node number, kNodes of them once counted
  std::int64_t records = 0;                // records counted: every one, or the window's
  // Records whose date or start is no real one, and dated ones after today,
  // over the whole log.
  std::int64_t undated = 0;
  std::int64_t future = 0;
  std::optional<std::int64_t> oldest_day;  // of the log's dated records up to today

  // The first day the charts of days show: the window's, or the log's
  // oldest dated record when that is later.
  std::int64_t ShownFirstDay() const;
  // The days those charts show, up to today.
  std::int64_t ShownDays(std::int64_t today) const { return today - ShownFirstDay() + 1; }
};

// Counts calls into the rate counts and the activity, as the window asks.
// Count runs for every record of a log read whole: what a date makes of a
// call (its day, weekday, whether the window holds it) is worked out once
// for a run of calls of one date, as a log holds them.
class ActivityTally {
 public:
  ActivityTally(const CallWindow& window, CallStats& stats, Activity& activity);

  void Count(const LoggedCall& call) {
    const std::uint32_t date =
        std::uint32_t{call.day} | std::uint32_t{call.month} << 8 | std::uint32_t{call.years_since_1900} << 16;
    if (date != date_.key) date_ = PlaceOf(date);
    const bool timed = call.hour < 24 && call.minute < 60 && call.second < 60;
    const Place place = timed ? date_.place : Place::kUndated;
    CountPlace(place);
    if (window_.days && place != Place::kInWindow) return;
    ++activity_.records;
    const std::size_t slot = CallSlotOf(call.rate);
    ++slots_[slot];
    if (slot == kLocalSlot) return;
    if (!stats_.named_other_rates.empty()) CountNamedRates(call.rate, stats_.named_other_rates);
    ++activity_.nodes[call.node];
    if (place == Place::kUndated) return;
    ++activity_.hours[call.hour];
    ++activity_.weekdays[date_.weekday];
    if (place == Place::kInWindow) ++activity_.days[date_.index];
  }

  // Adds what was counted by slot into the rate counts; once, at the end.
  void Finish();

 private:
  // Where a record's date puts it.
  enum class Place : std::uint8_t { kUndated, kFuture, kInWindow, kBeforeWindow };
  struct DatePlace {
    std::uint32_t key = 0xFFFFFFFFu;
    Place place = Place::kUndated;
    std::size_t index = 0;  // in activity.days, in the window
    std::size_t weekday = 0;
    std::int64_t day = 0;
  };

  DatePlace PlaceOf(std::uint32_t key) const;
  void CountPlace(Place place);

  CallWindow window_;
  CallStats& stats_;
  Activity& activity_;
  DatePlace date_;
  SlotCounts slots_{};
};

}  // namespace connbar

#endif  // CONNBAR_STATS_ACTIVITY_H_
