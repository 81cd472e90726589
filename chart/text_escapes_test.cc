#include "chart/text_escapes.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

// Host text that is not UTF-8 (a Latin-1 name, a cut sequence, a
// surrogate, an overlong form) becomes U+FFFD a byte at a time; valid
// UTF-8 stays as it is.
TEST(ValidUtf8Test, WhatIsNotUtf8BecomesTheReplacementCharacter) {
  const std::string replacement = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> cases[] = {
      {"/srv/pb", "/srv/pb"},
      {"/srv/\xD0\x94\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB0", "/srv/\xD0\x94\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB0"},
      {"M\xFCnchen", "M" + replacement + "nchen"},
      {"cut \xE2\x82", "cut " + replacement + replacement},
      {"\xED\xA0\x80", replacement + replacement + replacement},
      {"\xC0\xAF", replacement + replacement},
      {"\xF0\x9F\x93\x9E", "\xF0\x9F\x93\x9E"},
  };
  for (const auto& [text, utf8] : cases) EXPECT_EQ(ValidUtf8(text), utf8) << text;
}

// Each format's own escapes: JSON's (RFC 8259), the exposition format's
// label values and XML's, control characters included.
TEST(TextEscapesTest, EachFormatEscapesWhatItMust) {
  EXPECT_EQ(JsonString("a\"b\\c\n\x01\x7F/\xC3\xA4"), "\"a\\\"b\\\\c\\u000a\\u0001\\u007f/\xC3\xA4\"");
  EXPECT_EQ(PromLabelValue("C:\\PB \"main\"\nnext"), "C:\\\\PB \\\"main\\\"\\nnext");
  EXPECT_EQ(XmlText("<a href='x'>&\"\x01\t"), "&lt;a href=&apos;x&apos;&gt;&amp;&quot;\xEF\xBF\xBD\t");
  EXPECT_EQ(Cp437AsUtf8("B\x8ER \xDB"), "B\xC3\x84R \xE2\x96\x88");
}

}  // namespace
}  // namespace connbar
