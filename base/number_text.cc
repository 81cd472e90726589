#include "base/number_text.h"

#include <bit>
#include <cstdio>
#include <optional>

namespace connbar {
namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr int kMostDecimals = 9;  // 10^9 times a 53-bit mantissa fits 128 bits with room

// The decimal digits of a value, most significant first.
std::string Digits(Uint128 value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return digits;
}

// The value times 10^decimals, rounded to the nearest whole number, an exact
// half to even, worked out from the value's exact binary form: a mantissa
// times a power of two. No value when it is too large for this (2^63 and
// more, which no share or sum reaches).
std::optional<Uint128> ScaledAndRounded(double magnitude, int decimals) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased_exponent = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased_exponent == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int exponent = (biased_exponent == 0 ? 1 : biased_exponent) - 1075;
  Uint128 scaled = mantissa;
  for (int i = 0; i < decimals; ++i) scaled *= 10;
  if (exponent >= 0) {
    if (exponent > 10) return std::nullopt;
    return scaled << exponent;
  }
  const int shift = -exponent;
  if (shift >= 127) return 0;  // below half of the last decimal
  const Uint128 whole = scaled >> shift;
  const Uint128 rest = scaled - (whole << shift);
  const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
  return whole + (rest > half || (rest == half && (whole & 1) != 0) ? 1 : 0);
}

}  // namespace

std::string RightAligned(std::string_view text, int width) {
  std::string out;
  if (static_cast<int>(text.size()) < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

std::string RightAligned(std::int64_t value, int width) {
  return RightAligned(std::to_string(value), width);
}

std::string FixedPoint(double value, int decimals, int width) {
  const bool negative = std::bit_cast<std::uint64_t>(value) >> 63 != 0;
  const double magnitude = negative ? -value : value;
  const std::optional<Uint128> scaled =
      decimals >= 0 && decimals <= kMostDecimals && magnitude == magnitude
          ? ScaledAndRounded(magnitude, decimals)
          : std::nullopt;
  if (!scaled) {
    // Not a number, infinite or of 19 digits and more: no chart shows one.
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return RightAligned(text, width);
  }
  std::string digits = Digits(*scaled);
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  return RightAligned((negative ? "-" : "") + digits, width);
}

}  // namespace connbar
