#include "chart/text_escapes.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

// Each format's own escapes: JSON's (RFC 8259), the exposition format's
// label values and XML's, control characters included.
TEST(TextEscapesTest, EachFormatEscapesWhatItMust) {
  EXPECT_EQ(JsonString("a\"b\\c\n\x01\x7F/\xC3\xA4"), "\"a\\\"b\\\\c\\u000a\\u0001\\u007f/\xC3\xA4\"");
  EXPECT_EQ(PromLabelValue("C:\\PB \"main\"\nnext"), "C:\\\\PB \\\"main\\\"\\nnext");
  EXPECT_EQ(XmlText("<a href='x'>&\"\x01\t"), "&lt;a href=&apos;x&apos;&gt;&amp;&quot;\xEF\xBF\xBD\t");
}

}  // namespace
}  // namespace connbar
