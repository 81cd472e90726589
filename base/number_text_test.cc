#include "base/number_text.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

TEST(NumberTextTest, FieldsWidenAndNeverCut) {
  EXPECT_EQ(RightAligned(57, 4), "  57");
  EXPECT_EQ(RightAligned(123456, 4), "123456");
  EXPECT_EQ(RightAligned(-3, 4), "  -3");
  EXPECT_EQ(RightAligned("ab", 4), "  ab");
  EXPECT_EQ(FixedPoint(7.5, 1, 4), " 7.5");
  EXPECT_EQ(FixedPoint(0.0, 1, 4), " 0.0");
  EXPECT_EQ(FixedPoint(99.95, 1, 4), "100.0");  // 99.95 lies just above the half in binary
  EXPECT_EQ(FixedPoint(100.0, 2, 10), "    100.00");
  EXPECT_EQ(FixedPoint(200.0 / 3, 2, 10), "     66.67");
  EXPECT_EQ(FixedPoint(0.125, 2, 0), "0.12");  // exact halves go to even
}

}  // namespace
}  // namespace connbar
