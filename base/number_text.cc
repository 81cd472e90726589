#include "base/number_text.h"

#include <charconv>

namespace connbar {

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
  char digits[400];
  const auto result = std::to_chars(digits, digits + sizeof digits, value,
                                    std::chars_format::fixed, decimals);
  return RightAligned(std::string_view(digits, result.ptr - digits), width);
}

}  // namespace connbar
