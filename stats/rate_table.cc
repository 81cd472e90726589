/*
 * Turns raw call counts into totals and percentages, and reads a rate from text. Counts gathered
 * by slot are added to those already in the statistics; ComputeShares must run after the last of
 * them, since it rebuilds the total and the shares from the counts.
 */
#include "stats/rate_table.h"

#include <limits>

namespace connbar {
double ShareOf(std::int64_t count, std::int64_t total) {
  if (total == 0) return 0.0;
  return static_cast<double>(count) / static_cast<double>(total) * 100.0;
}

void AddSlotCounts(const SlotCounts& slots, CallStats& stats) {
  for (std::size_t i = 0; i < kStandardRates; ++i) stats.rate_count[i] += slots[i];
  stats.other_count += slots[kOtherSlot];
  stats.local_count += slots[kLocalSlot];
}

void ComputeShares(CallStats& stats) {
  stats.total = 0;
  for (const std::int64_t count : stats.rate_count) stats.total += count;
  // Local logins stay out of the total. The named rates are not added either, as their calls count
  // among the other rates.
  stats.total += stats.other_count;

  for (std::size_t i = 0; i < kStandardRates; ++i) {
    stats.rate_share[i] = ShareOf(stats.rate_count[i], stats.total);
  }
  stats.other_share = ShareOf(stats.other_count, stats.total);

  stats.share_sum = 0.0;
  for (const double share : stats.rate_share) stats.share_sum += share;
  stats.share_sum += stats.other_share;

  for (NamedRate& named : stats.named_other_rates) named.share = ShareOf(named.count, stats.total);
}

std::optional<std::int32_t> ParseRateText(std::string_view text) {
  // At most ten digits keep the sum well inside 64 bits, so 2147483648 is read whole and refused
  // by the range check below.
  if (text.empty() || text.size() > 10 || text[0] == '0') return std::nullopt;
  std::int64_t rate = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    rate = rate * 10 + (c - '0');
  }
  if (rate > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(rate);
}

}  // namespace connbar
