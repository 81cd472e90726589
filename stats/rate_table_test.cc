/*
 * Checks the share arithmetic, the rate parser and the lookup of a rate's position. Each
 * ComputeShares test fills the counts of a fresh CallStats, makes one call and reads the results
 * from the same object. Shares are compared exactly where the quotient is exact in binary, such as
 * 3/4, and with a tolerance for thirds.
 */
#include "stats/rate_table.h"

#include <gtest/gtest.h>

#include "stats/call_slot.h"

namespace connbar {
namespace {

struct ShareCase {
  const char* what;
  std::vector<std::pair<std::size_t, std::int64_t>> counts;  // kRateTable index, calls
  std::int64_t other = 0;
  std::int64_t local = 0;
  std::int64_t total;
  std::vector<std::pair<std::size_t, double>> shares;  // every other share is 0
  double other_share;
  double share_sum;
};

TEST(ComputeSharesTest, TotalSharesAndTheirSum) {
  const ShareCase cases[] = {
      {"three at 2400, one at 9600, two local logins",
       {{RateIndex(2400), 3}, {RateIndex(9600), 1}},
       0,
       2,
       4,
       {{RateIndex(2400), 75.0}, {RateIndex(9600), 25.0}},
       0.0,
       100.0},
      {"all at other rates", {}, 5, 0, 5, {}, 100.0, 100.0},
      {"beyond 16 bits", {{RateIndex(28800), 40000}}, 0, 0, 40000, {{RateIndex(28800), 100.0}}, 0.0, 100.0},
      {"beyond 32 bits",
       {{RateIndex(28800), 3'000'000'000}},
       0,
       0,
       3'000'000'000,
       {{RateIndex(28800), 100.0}},
       0.0,
       100.0},
      {"only 7200, which the summary leaves out",
       {{RateIndex(7200), 2}},
       0,
       0,
       2,
       {{RateIndex(7200), 100.0}},
       0.0,
       100.0},
      {"local logins only: every share 0, no division by zero", {}, 0, 7, 0, {}, 0.0, 0.0},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.what);
    CallStats stats;
    // Here rate is a kRateTable index, not bits per second: 2400 is position 2.
    for (const auto& [rate, calls] : c.counts) stats.rate_count[rate] = calls;
    stats.other_count = c.other;
    stats.local_count = c.local;
    ComputeShares(stats);
    EXPECT_EQ(stats.total, c.total);
    EXPECT_EQ(stats.local_count, c.local);
    for (std::size_t i = 0; i < kStandardRates; ++i) {
      double expected = 0.0;
      for (const auto& [rate, share] : c.shares) expected = rate == i ? share : expected;
      EXPECT_EQ(stats.rate_share[i], expected) << kRateTable[i].rate_text;
    }
    EXPECT_EQ(stats.other_share, c.other_share);
    EXPECT_EQ(stats.share_sum, c.share_sum);
  }
}

TEST(ComputeSharesTest, ThirdsSumToAHundredUpToRounding) {
  CallStats stats;
  stats.rate_count[RateIndex(300)] = stats.rate_count[RateIndex(1200)] = 1;
  stats.rate_count[RateIndex(115200)] = 1;
  ComputeShares(stats);
  // Dividing first, 1.0 / 3 * 100, may round differently from 100.0 / 3, so a few units in the
  // last place are allowed.
  EXPECT_DOUBLE_EQ(stats.rate_share[RateIndex(300)], 100.0 / 3);
  EXPECT_NEAR(stats.share_sum, 100.0, 1e-9);
}

TEST(ComputeSharesTest, NamedOtherRatesGetTheirShareOfTheTotal) {
  CallStats stats;
  stats.rate_count[RateIndex(28800)] = 3;
  stats.other_count = 5;
  stats.named_other_rates = {{33600, 4}, {31200, 0}};
  // The total is 3 + 5 = 8, so the 4 calls at 33600 are 50 percent; the sum is 37.5 + 62.5.
  ComputeShares(stats);
  EXPECT_EQ(stats.named_other_rates[0].share, 50.0);
  EXPECT_EQ(stats.named_other_rates[1].share, 0.0);
  EXPECT_EQ(stats.share_sum, 100.0);  // named rates are part of the other rates, not added again
}

TEST(ParseRateTextTest, DigitsOnlyWithoutLeadingZero) {
  // 2147483648 passes the length check and fails only on range, while the eleven nines are refused
  // by length.
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"33600", 33600},   {"1", 1},       {"2147483647", 2147483647},
      {"2147483648", {}}, {"033600", {}}, {"0", {}},
      {"", {}},           {"-300", {}},   {"+300", {}},
      {"300bps", {}},     {" 300", {}},   {"99999999999", {}},
  };
  for (const auto& [text, rate] : cases) EXPECT_EQ(ParseRateText(text), rate) << text;
}

TEST(RateIndexTest, RatesAreFoundByValue) {
  static_assert(RateIndex(300) == 0);
  static_assert(RateIndex(7200) == 4);
  static_assert(RateIndex(115200) == kStandardRates - 1);
  // The hashed slot must agree with the table position, or calls would be counted under another
  // rate.
  for (std::size_t i = 0; i < kStandardRates; ++i) EXPECT_EQ(CallSlotOf(kRateTable[i].rate), i);
}

}  // namespace
}  // namespace connbar
