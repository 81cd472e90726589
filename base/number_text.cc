#include "base/number_text.h"

#include <bit>
#include <cstdio>
#include <optional>

namespace connbar {
namespace {

// An unsigned 128-bit number, in the few operations the rounding below
// needs, in portable code: 32-bit x86 has no 128-bit integer type.
struct Uint128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  Uint128 TimesSmall(std::uint32_t factor) const {
    const std::uint64_t low_half = (low & 0xFFFFFFFFu) * factor;
    const std::uint64_t high_half = (low >> 32) * factor + (low_half >> 32);
    return {high * factor + (high_half >> 32), (high_half << 32) | (low_half & 0xFFFFFFFFu)};
  }
  Uint128 ShiftedLeft(int bits) const {  // 0 <= bits < 128
    if (bits == 0) return *this;
    if (bits >= 64) return {low << (bits - 64), 0};
    return {(high << bits) | (low >> (64 - bits)), low << bits};
  }
  Uint128 ShiftedRight(int bits) const {  // 0 <= bits < 128
    if (bits == 0) return *this;
    if (bits >= 64) return {0, high >> (bits - 64)};
    return {high >> bits, (low >> bits) | (high << (64 - bits))};
  }
  Uint128 Minus(const Uint128& other) const {
    return {high - other.high - (low < other.low ? 1 : 0), low - other.low};
  }
  Uint128 PlusOne() const { return {high + (low == ~std::uint64_t{0} ? 1 : 0), low + 1}; }
  bool IsZero() const { return high == 0 && low == 0; }
  // Divides by 10 in place and returns the remainder.
  int DivideByTen() {
    std::uint64_t remainder = 0;
    std::uint32_t words[4] = {static_cast<std::uint32_t>(high >> 32), static_cast<std::uint32_t>(high),
                              static_cast<std::uint32_t>(low >> 32), static_cast<std::uint32_t>(low)};
    for (std::uint32_t& word : words) {
      const std::uint64_t dividend = (remainder << 32) | word;
      word = static_cast<std::uint32_t>(dividend / 10);
      remainder = dividend % 10;
    }
    high = (std::uint64_t{words[0]} << 32) | words[1];
    low = (std::uint64_t{words[2]} << 32) | words[3];
    return static_cast<int>(remainder);
  }
  friend bool operator==(const Uint128&, const Uint128&) = default;
  friend bool operator>(const Uint128& a, const Uint128& b) {
    return a.high != b.high ? a.high > b.high : a.low > b.low;
  }
};

constexpr int kMostDecimals = 9;  // 10^9 times a 53-bit mantissa fits 128 bits with room

// The decimal digits of a value, most significant first.
std::string Digits(Uint128 value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + value.DivideByTen()));
  } while (!value.IsZero());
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
  Uint128 scaled{0, mantissa};
  for (int i = 0; i < decimals; ++i) scaled = scaled.TimesSmall(10);
  if (exponent >= 0) {
    if (exponent > 10) return std::nullopt;
    return scaled.ShiftedLeft(exponent);
  }
  const int shift = -exponent;
  if (shift >= 127) return Uint128{};  // below half of the last decimal
  const Uint128 whole = scaled.ShiftedRight(shift);
  const Uint128 rest = scaled.Minus(whole.ShiftedLeft(shift));
  const Uint128 half = Uint128{0, 1}.ShiftedLeft(shift - 1);
  return rest > half || (rest == half && (whole.low & 1) != 0) ? whole.PlusOne() : whole;
}

}  // namespace

std::string RightAligned(std::string_view text, int width) {
  std::string out;
  if (static_cast<int>(text.size()) < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

std::string RightAligned(std::int64_t value, int width) { return RightAligned(std::to_string(value), width); }

std::string ZeroPadded(std::int64_t value, int width) {
  std::string text = std::to_string(value);
  if (text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

std::string FixedPoint(double value, int decimals, int width) {
  const bool negative = std::bit_cast<std::uint64_t>(value) >> 63 != 0;
  const double magnitude = negative ? -value : value;
  const std::optional<Uint128> scaled = decimals >= 0 && decimals <= kMostDecimals && magnitude == magnitude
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
