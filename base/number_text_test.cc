#include "base/number_text.h"

#include <charconv>
#include <random>

#include <gtest/gtest.h>

namespace connbar {
namespace {

TEST(NumberTextTest, FieldsWidenAndNeverCut) {
  EXPECT_EQ(RightAligned(57, 4), "  57");
  EXPECT_EQ(RightAligned(123456, 4), "123456");
  EXPECT_EQ(RightAligned(-3, 4), "  -3");
  EXPECT_EQ(RightAligned("ab", 4), "  ab");
  EXPECT_EQ(ZeroPadded(7, 2), "07");
  EXPECT_EQ(ZeroPadded(994, 4), "0994");
  EXPECT_EQ(ZeroPadded(20270, 4), "20270");
  EXPECT_EQ(FixedPoint(7.5, 1, 4), " 7.5");
  EXPECT_EQ(FixedPoint(0.0, 1, 4), " 0.0");
  EXPECT_EQ(FixedPoint(99.95, 1, 4), "100.0");  // 99.95 lies just above the half in binary
  EXPECT_EQ(FixedPoint(100.0, 2, 10), "    100.00");
  EXPECT_EQ(FixedPoint(200.0 / 3, 2, 10), "     66.67");
  EXPECT_EQ(FixedPoint(0.125, 2, 0), "0.12");  // exact halves go to even
}

// The same text as the standard library's correctly rounded formatting, for
// every share a log can give and for values around every rounding edge.
TEST(NumberTextTest, FixedPointAsTheStandardFormatsIt) {
  const auto standard = [](double value, int decimals) {
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, end.ptr);
  };
  std::vector<double> values = {0.0,    -0.0,   0.05,   0.15, 0.25,   0.005, 0.015,    99.95,
                                99.995, 1e-300, 5e-324, 1e18, 9.2e18, -2.5,  12345.675};
  for (int total = 1; total <= 2000; total += 7) {
    for (int count = 0; count <= total; count += 1 + total / 50) {
      values.push_back(static_cast<double>(count) / total * 100);
    }
  }
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> share(0, 100);
  for (int i = 0; i < 20000; ++i) values.push_back(share(random));
  for (const double value : values) {
    for (const int decimals : {0, 1, 2, 3}) {
      ASSERT_EQ(FixedPoint(value, decimals, 0), standard(value, decimals)) << value << " " << decimals;
    }
  }
}

}  // namespace
}  // namespace connbar
