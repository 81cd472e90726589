#ifndef CONNBAR_PLATFORM_TEMPORARY_SLOTS_H_
#define CONNBAR_PLATFORM_TEMPORARY_SLOTS_H_

namespace connbar {

// The temporary charts an interruption handler can remove at once: a run
// has two charts, and each exists only while it is written.
inline constexpr int kSlots = 4;

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_TEMPORARY_SLOTS_H_
