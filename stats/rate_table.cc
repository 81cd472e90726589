#include "stats/rate_table.h"

#include <limits>

namespace connbar {
namespace {

double ShareOf(std::int64_t count, std::int64_t total) {
  if (total == 0) return 0.0;
  return static_cast<double>(count) / static_cast<double>(total) * 100.0;
}

}  // namespace

void ComputeShares(CallStats& stats) {
  stats.Total = 0;
  for (const std::int64_t count : stats.RateCount) stats.Total += count;
  stats.Total += stats.OtherCount;

  for (std::size_t i = 0; i < kStandardRates; ++i) {
    stats.RateShare[i] = ShareOf(stats.RateCount[i], stats.Total);
  }
  stats.OtherShare = ShareOf(stats.OtherCount, stats.Total);

  stats.ShareSum = 0.0;
  for (const double share : stats.RateShare) stats.ShareSum += share;
  stats.ShareSum += stats.OtherShare;

  for (NamedRate& named : stats.NamedOtherRates) named.share = ShareOf(named.count, stats.Total);
}

std::optional<std::int32_t> ParseRateText(std::string_view text) {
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
