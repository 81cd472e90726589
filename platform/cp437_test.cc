/*
 * Pins down the code page 437 tables through chosen glyphs and through a round trip between bytes
 * and wide characters.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

TEST(Cp437Test, GlyphsOfTheBoxDrawingAndControlBytes) {
  const std::pair<unsigned char, char32_t> glyphs[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x0A, U'\u25D9'}, {0x0D, U'\u266A'},
      {0x1B, U'\u2190'}, {0x41, U'A'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'},
      {0xB3, U'\u2502'}, {0xC4, U'\u2500'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'},
      {0xE1, U'\u00DF'}, {0xFF, U'\u00A0'},
  };
  for (const auto& [byte, glyph] : glyphs) EXPECT_EQ(Cp437Glyph(byte), glyph) << int{byte};
}

TEST(Cp437Test, WideNamesRoundTripAndUnknownCharactersBecomeQuestionMarks) {
  std::string every_byte;
  // The counter is an int because an unsigned char could never reach 0x100 and the loop would not
  // end.
  for (int byte = 0x20; byte < 0x100; ++byte) every_byte += static_cast<char>(byte);
  EXPECT_EQ(WideToCp437(Cp437ToWide(every_byte)), every_byte);
  EXPECT_EQ(Cp437ToWide("C:\\PB\x81"), L"C:\\PB\u00FC");
  // Code page 437 has u-umlaut at 0x81 but no euro sign, which therefore becomes "?".
  EXPECT_EQ(WideToCp437(L"M\u00FCnchen \u20AC"), "M\x81nchen ?");
}

}  // namespace
}  // namespace connbar
