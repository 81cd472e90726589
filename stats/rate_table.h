#ifndef CONNBAR_STATS_RATE_TABLE_H_
#define CONNBAR_STATS_RATE_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace connbar {

struct RateEntry {
  std::int32_t rate;           // bits per second
  std::string_view rate_text;  // its RateText: the rate in digits, as a parameter names it
};

inline constexpr std::size_t kStandardRates = 18;

// The standard connect rates in the order of every count, share and chart row.
inline constexpr std::array<RateEntry, kStandardRates> kRateTable = {{
    {300, "300"},
    {1200, "1200"},
    {2400, "2400"},
    {4800, "4800"},
    {7200, "7200"},
    {9600, "9600"},
    {12000, "12000"},
    {14400, "14400"},
    {16800, "16800"},
    {19200, "19200"},
    {21600, "21600"},
    {24000, "24000"},
    {26400, "26400"},
    {28800, "28800"},
    {38400, "38400"},
    {57600, "57600"},
    {64000, "64000"},
    {115200, "115200"},
}};

// The position of a rate in the kRateTable, worked out while compiling: a
// rate that is not in the table does not compile.
consteval std::size_t RateIndex(std::int32_t rate) {
  for (std::size_t i = 0; i < kRateTable.size(); ++i) {
    if (kRateTable[i].rate == rate) return i;
  }
  throw "not a rate of the kRateTable";
}

// A rate outside the table that a chart names, counted on its own as well
// as among the other rates.
struct NamedRate {
  std::int32_t rate = 0;
  std::int64_t count = 0;
  double share = 0.0;
};

// The calls of the log by connect rate and what follows from them. Counts
// are 64-bit so that no log, however long, can overflow them.
struct CallStats {
  std::array<std::int64_t, kStandardRates> rate_count{};  // RateCount, by kRateTable position
  std::int64_t other_count = 0;                     // OtherCount: remote calls at a rate outside the table
  std::int64_t local_count = 0;                     // LocalCount: local logins, no remote calls
  std::int64_t total = 0;                           // Total: remote calls, the rate counts and other_count
  std::array<double, kStandardRates> rate_share{};  // RateShare: percent of total
  double other_share = 0.0;                         // OtherShare
  double share_sum = 0.0;                           // ShareSum
  std::vector<NamedRate> named_other_rates;         // in the order they were named, each once
};

// count as a share of total in percent, dividing first as ComputeShares
// does; 0 when total is.
double ShareOf(std::int64_t count, std::int64_t total);

// Forms Total, every share (count / Total * 100, dividing first) and
// ShareSum, and the shares of the named other rates. With no remote call
// every share and ShareSum are 0.
void ComputeShares(CallStats& stats);

// The rate that text names when it is the decimal text of a positive rate
// (digits only, no leading zero, no sign, at most 2147483647).
std::optional<std::int32_t> ParseRateText(std::string_view text);

// Where one call is counted: a kRateTable index, or one of these.
inline constexpr std::size_t kOtherSlot = kStandardRates;
inline constexpr std::size_t kLocalSlot = kStandardRates + 1;
inline constexpr std::size_t kCallSlots = kStandardRates + 2;
using SlotCounts = std::array<std::int64_t, kCallSlots>;

// Adds calls counted by slot into the rate, other and local counts.
void AddSlotCounts(const SlotCounts& slots, CallStats& stats);

// Counts a call at rate at each named other rate that it is.
inline void CountNamedRates(std::int32_t rate, std::vector<NamedRate>& named) {
  for (NamedRate& other : named) other.count += other.rate == rate;
}

}  // namespace connbar

#endif  // CONNBAR_STATS_RATE_TABLE_H_
