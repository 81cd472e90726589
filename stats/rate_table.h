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
  std::int32_t Rate;          // bits per second
  std::string_view RateText;  // the rate in digits, as a parameter names it
};

inline constexpr std::size_t kStandardRates = 18;

// The standard connect rates in the order of every count, share and chart row.
inline constexpr std::array<RateEntry, kStandardRates> RateTable = {{
    {300, "300"},     {1200, "1200"},   {2400, "2400"},   {4800, "4800"},   {7200, "7200"},
    {9600, "9600"},   {12000, "12000"}, {14400, "14400"}, {16800, "16800"}, {19200, "19200"},
    {21600, "21600"}, {24000, "24000"}, {26400, "26400"}, {28800, "28800"}, {38400, "38400"},
    {57600, "57600"}, {64000, "64000"}, {115200, "115200"},
}};

// The position of a rate in the RateTable, worked out while compiling: a
// rate that is not in the table does not compile.
consteval std::size_t RateIndex(std::int32_t rate) {
  for (std::size_t i = 0; i < RateTable.size(); ++i) {
    if (RateTable[i].Rate == rate) return i;
  }
  throw "not a rate of the RateTable";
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
  std::array<std::int64_t, kStandardRates> RateCount{};
  std::int64_t OtherCount = 0;  // remote calls at a rate outside the table
  std::int64_t LocalCount = 0;  // local logins, no remote calls
  std::int64_t Total = 0;       // remote calls: the rate counts and OtherCount
  std::array<double, kStandardRates> RateShare{};  // percent of Total
  double OtherShare = 0.0;
  double ShareSum = 0.0;
  std::vector<NamedRate> NamedOtherRates;  // in the order they were named, each once
};

// Forms Total, every share (count / Total * 100, dividing first) and
// ShareSum, and the shares of the named other rates. With no remote call
// every share and ShareSum are 0.
void ComputeShares(CallStats& stats);

// The rate that text names when it is the decimal text of a positive rate
// (digits only, no leading zero, no sign, at most 2147483647).
std::optional<std::int32_t> ParseRateText(std::string_view text);

// Where one call is counted: a RateTable index, or one of these.
inline constexpr std::size_t kOtherSlot = kStandardRates;
inline constexpr std::size_t kLocalSlot = kStandardRates + 1;
inline constexpr std::size_t kCallSlots = kStandardRates + 2;

namespace rate_hash {

// The standard rates and 0 (a local login) in a table of 64 buckets, with a
// multiplier found while compiling under which no two of them share a
// bucket: one multiplication, one load and one comparison a call.
inline constexpr int kBucketBits = 6;

struct Bucket {
  std::int32_t rate = 1;  // 1 is no rate of the table: an empty bucket
  std::uint8_t slot = kOtherSlot;
};

constexpr std::size_t BucketOf(std::int32_t rate, std::uint32_t multiplier) {
  return (static_cast<std::uint32_t>(rate) * multiplier) >> (32 - kBucketBits);
}

consteval std::uint32_t FindMultiplier() {
  for (std::uint32_t multiplier = 0x9E3779B1u;; multiplier += 2) {
    bool used[1 << kBucketBits] = {};
    bool clash = used[BucketOf(0, multiplier)];
    used[BucketOf(0, multiplier)] = true;
    for (const RateEntry& entry : RateTable) {
      const std::size_t bucket = BucketOf(entry.Rate, multiplier);
      clash = clash || used[bucket];
      used[bucket] = true;
    }
    if (!clash) return multiplier;
  }
}

inline constexpr std::uint32_t kMultiplier = FindMultiplier();

consteval std::array<Bucket, 1 << kBucketBits> MakeBuckets() {
  std::array<Bucket, 1 << kBucketBits> buckets{};
  buckets[BucketOf(0, kMultiplier)] = {0, kLocalSlot};
  for (std::size_t i = 0; i < RateTable.size(); ++i) {
    buckets[BucketOf(RateTable[i].Rate, kMultiplier)] = {RateTable[i].Rate,
                                                         static_cast<std::uint8_t>(i)};
  }
  return buckets;
}

inline constexpr std::array<Bucket, 1 << kBucketBits> kBuckets = MakeBuckets();

}  // namespace rate_hash

// The slot of a call at connect_rate, the whole 32-bit value compared: its
// RateTable index when it equals a rate of the table, kLocalSlot for 0,
// kOtherSlot for every other value, negative ones included.
inline std::size_t CallSlotOf(std::int32_t connect_rate) {
  const rate_hash::Bucket& bucket =
      rate_hash::kBuckets[rate_hash::BucketOf(connect_rate, rate_hash::kMultiplier)];
  // Without a branch: a log mixes its rates, and a mispredicted branch a call
  // would cost more than the rest of its counting.
  const std::size_t match = 0 - static_cast<std::size_t>(bucket.rate == connect_rate);
  return kOtherSlot ^ ((kOtherSlot ^ bucket.slot) & match);
}

}  // namespace connbar

#endif  // CONNBAR_STATS_RATE_TABLE_H_
