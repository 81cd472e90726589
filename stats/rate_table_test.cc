#include "stats/rate_table.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

constexpr std::size_t k2400 = 2, k7200 = 4, k9600 = 5, k28800 = 13;

TEST(ComputeSharesTest, MixedCallsLeaveLocalLoginsOut) {
  CallStats stats;
  stats.RateCount[k2400] = 3;
  stats.RateCount[k9600] = 1;
  stats.LocalCount = 2;
  ComputeShares(stats);
  EXPECT_EQ(stats.Total, 4);
  EXPECT_EQ(stats.LocalCount, 2);
  for (std::size_t i = 0; i < kStandardRates; ++i) {
    const double expected = i == k2400 ? 75.0 : i == k9600 ? 25.0 : 0.0;
    EXPECT_EQ(stats.RateShare[i], expected) << RateTable[i].RateText;
  }
  EXPECT_EQ(stats.OtherShare, 0.0);
  EXPECT_EQ(stats.ShareSum, 100.0);
}

TEST(ComputeSharesTest, AllCallsAtOtherRates) {
  CallStats stats;
  stats.OtherCount = 5;
  ComputeShares(stats);
  EXPECT_EQ(stats.Total, 5);
  for (const double share : stats.RateShare) EXPECT_EQ(share, 0.0);
  EXPECT_EQ(stats.OtherShare, 100.0);
}

TEST(ComputeSharesTest, TotalBeyond16And32Bits) {
  for (const std::int64_t calls : {std::int64_t{40000}, std::int64_t{3'000'000'000}}) {
    CallStats stats;
    stats.RateCount[k28800] = calls;
    ComputeShares(stats);
    EXPECT_EQ(stats.Total, calls);
    EXPECT_EQ(stats.RateShare[k28800], 100.0);
  }
}

TEST(ComputeSharesTest, ThirdsSumToAHundredUpToRounding) {
  CallStats stats;
  stats.RateCount[0] = stats.RateCount[1] = stats.RateCount[17] = 1;
  ComputeShares(stats);
  EXPECT_DOUBLE_EQ(stats.RateShare[0], 100.0 / 3);
  EXPECT_NEAR(stats.ShareSum, 100.0, 1e-9);
}

TEST(ComputeSharesTest, CallsOnlyAt7200StillCount) {
  CallStats stats;
  stats.RateCount[k7200] = 2;
  ComputeShares(stats);
  EXPECT_EQ(stats.Total, 2);
  EXPECT_EQ(stats.ShareSum, 100.0);
}

TEST(ComputeSharesTest, NoRemoteCallGivesZeroSharesNotADivisionByZero) {
  CallStats stats;
  stats.LocalCount = 7;
  ComputeShares(stats);
  EXPECT_EQ(stats.Total, 0);
  for (const double share : stats.RateShare) EXPECT_EQ(share, 0.0);
  EXPECT_EQ(stats.OtherShare, 0.0);
  EXPECT_EQ(stats.ShareSum, 0.0);
}

}  // namespace
}  // namespace connbar
