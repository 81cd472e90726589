#include "base/host_text.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

TEST(HostTerminalTextTest, AsTheLocaleEncodesItAndNeverAControl) {
  // Each row pairs a host encoding with a terminal encoding, since either one can force the text
  // down to ASCII.
  const struct {
    std::string text;
    HostEncoding host;
    TextEncoding terminal;
    std::string shown;
  } cases[] = {
      {"/srv/Gr\u00fcn", HostEncoding::kUtf8, TextEncoding::kUtf8Glyphs, "/srv/Gr\u00fcn"},
      {"\u20ac \U0001F600", HostEncoding::kUtf8, TextEncoding::kUtf8Glyphs, "\u20ac \U0001F600"},
      {"a\xFFz", HostEncoding::kUtf8, TextEncoding::kUtf8Glyphs,
       "a\uFFFDz"},  // an invalid byte, made visible
      {"\xC0\xAF", HostEncoding::kUtf8, TextEncoding::kUtf8Glyphs, "\uFFFD\uFFFD"},  // an overlong slash
      {"\xED\xA0\x80", HostEncoding::kUtf8, TextEncoding::kUtf8Glyphs, "\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xC3", HostEncoding::kUtf8, TextEncoding::kUtf8Glyphs, "\uFFFD"},                      // cut short
      {"\x1B[2J\xC2\x9B", HostEncoding::kUtf8, TextEncoding::kUtf8Glyphs, "?[2J?"},  // ESC and a C1 CSI
      {"Gr\u00fcn\x1B", HostEncoding::kOther, TextEncoding::kCp437Bytes, "Gr??n?"},
      {"Gr\u00fcn", HostEncoding::kUtf8, TextEncoding::kAscii, "Gr??n"},
      {"Gr\x81n", HostEncoding::kCp437, TextEncoding::kUtf8Glyphs,
       "Gr\u00fcn"},  // Windows: CP437 at the edge
  };
  for (const auto& c : cases) EXPECT_EQ(HostTerminalText(c.text, c.host, c.terminal), c.shown) << c.text;
}

TEST(HostTextAsCp437Test, WhatCodePage437CannotHoldIsAQuestionMark) {
  EXPECT_EQ(HostTextAsCp437("a\u00f1o", HostEncoding::kUtf8), "a\xA4o");
  EXPECT_EQ(HostTextAsCp437("\u2592\u00e9", HostEncoding::kUtf8), "\xB1\x82");
  EXPECT_EQ(HostTextAsCp437("\u20ac1", HostEncoding::kUtf8), "?1");
  EXPECT_EQ(HostTextAsCp437("a\xFF", HostEncoding::kUtf8), "a?");
  // The letter is the two bytes C3 B1, and without a known encoding each becomes its own "?".
  EXPECT_EQ(HostTextAsCp437("a\u00f1o", HostEncoding::kOther), "a??o");
  EXPECT_EQ(HostTextAsCp437("a\xA4o", HostEncoding::kCp437), "a\xA4o");
}

// A sequence cut by the end of the text is read no further than its end:
// the text is a view into a longer buffer whose next byte would complete it.
TEST(HostTerminalTextTest, ASequenceCutByTheEndOfTheViewEndsThere) {
  const std::string buffer = "ab\xC2\xA9";  // the byte after the view completes a copyright sign
  const std::string_view cut(buffer.data(), 3);
  EXPECT_EQ(HostTerminalText(cut, HostEncoding::kUtf8, TextEncoding::kUtf8Glyphs), "ab\uFFFD");
  EXPECT_EQ(HostTextAsCp437(cut, HostEncoding::kUtf8), "ab?");
  EXPECT_EQ(HostTextColumns(cut, HostEncoding::kUtf8), 3u);
}

TEST(HostTextColumnsTest, ACharacterEach) {
  // Nine characters in ten bytes: the accented letter takes two, which count as one column only
  // when decoded as UTF-8.
  EXPECT_EQ(HostTextColumns("/srv/Gr\u00fcn", HostEncoding::kUtf8), 9u);
  EXPECT_EQ(HostTextColumns("/srv/Gr\u00fcn", HostEncoding::kOther), 10u);
}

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

}  // namespace
}  // namespace connbar
