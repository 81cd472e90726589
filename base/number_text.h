#ifndef CONNBAR_BASE_NUMBER_TEXT_H_
#define CONNBAR_BASE_NUMBER_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace connbar {

// The value in decimal, right-aligned in width; a longer value is written whole.
std::string RightAligned(std::int64_t value, int width);

// A value of no sign in decimal, zeros before it to fill width: "07", "0994".
std::string ZeroPadded(std::int64_t value, int width);

// Text right-aligned in width; a longer text is written whole.
std::string RightAligned(std::string_view text, int width);

// The value in fixed point with the given decimals (correctly rounded, an
// exact half to even, the same on every platform and with no floating-point
// library), right-aligned in width.
std::string FixedPoint(double value, int decimals, int width);

}  // namespace connbar

#endif  // CONNBAR_BASE_NUMBER_TEXT_H_
