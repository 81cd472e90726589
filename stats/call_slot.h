#ifndef CONNBAR_STATS_CALL_SLOT_H_
#define CONNBAR_STATS_CALL_SLOT_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "stats/rate_table.h"

namespace connbar {

// Where a call is counted, found without a branch: the hash behind
// CallSlotOf, kept out of the rate table's own header.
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
    for (const RateEntry& entry : kRateTable) {
      const std::size_t bucket = BucketOf(entry.rate, multiplier);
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
  for (std::size_t i = 0; i < kRateTable.size(); ++i) {
    buckets[BucketOf(kRateTable[i].rate, kMultiplier)] = {kRateTable[i].rate, static_cast<std::uint8_t>(i)};
  }
  return buckets;
}

inline constexpr std::array<Bucket, 1 << kBucketBits> kBuckets = MakeBuckets();

}  // namespace rate_hash

// The slot of a call at connect_rate, the whole 32-bit value compared: its
// kRateTable index when it equals a rate of the table, kLocalSlot for 0,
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

#endif  // CONNBAR_STATS_CALL_SLOT_H_
