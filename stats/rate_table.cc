#include "stats/rate_table.h"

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
}

}  // namespace connbar
