#ifndef CONNBAR_STATS_ACTIVITY_H_
#define CONNBAR_STATS_ACTIVITY_H_

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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
  std::vector<std::int64_t> nodes = std::vector<std::int64_t>(kNodes);
  std::int64_t records = 0;  // records counted: every one, or the window's
  // Records whose date or start is no real one, and dated ones after today,
  // over the whole log.
  std::int64_t undated = 0;
  std::int64_t future = 0;
  std::optional<std::int64_t> oldest_day;  // of the log's dated records up to today

  // The first day the charts of days show: the window's, or the log's
  // oldest dated record when that is later.
  std::int64_t ShownFirstDay() const;
};

// Counts calls into the rate counts and the activity, as the window asks.
class ActivityTally {
 public:
  ActivityTally(const CallWindow& window, CallStats& stats, Activity& activity);
  void Count(const LoggedCall& call);

 private:
  // The day number of the call's date and start, none when either is no
  // real one; the last date seen is kept, since a log holds its calls in
  // runs of one date.
  std::optional<std::int64_t> DayOf(const LoggedCall& call);

  CallWindow window_;
  std::int64_t first_day_;
  CallStats& stats_;
  Activity& activity_;
  std::uint32_t cached_date_ = 0xFFFFFFFFu;
  std::optional<std::int64_t> cached_day_;
};

}  // namespace connbar

#endif  // CONNBAR_STATS_ACTIVITY_H_
