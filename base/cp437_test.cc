#include "base/cp437.h"

#include <gtest/gtest.h>

namespace connbar {
namespace {

TEST(Cp437Test, GlyphsOfTheBoxDrawingAndControlBytes) {
  const std::pair<unsigned char, char32_t> glyphs[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x0A, U'\u25D9'}, {0x0D, U'\u266A'}, {0x1B, U'\u2190'},
      {0x41, U'A'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0xB3, U'\u2502'}, {0xC4, U'\u2500'},
      {0xDA, U'\u250C'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xFF, U'\u00A0'},
  };
  for (const auto& [byte, glyph] : glyphs) EXPECT_EQ(Cp437Glyph(byte), glyph) << int{byte};
}

TEST(TerminalTextTest, NoControlByteReachesATerminalInEitherEncoding) {
  std::string every_byte;
  for (int byte = 0; byte < 0x100; ++byte) every_byte += static_cast<char>(byte);
  for (const TextEncoding encoding :
       {TextEncoding::kUtf8Glyphs, TextEncoding::kCp437Bytes, TextEncoding::kAscii}) {
    const std::string shown = TerminalText(every_byte, encoding);
    for (const char c : shown) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << "C0 or DEL " << int{byte};
      // C1 can be looked for byte by byte only here: in UTF-8 output 0x80 to 0x9F are ordinary
      // continuation bytes, as in E2 94 80 for U+2500.
      if (encoding == TextEncoding::kCp437Bytes) {
        EXPECT_FALSE(byte >= 0x80 && byte < 0xA0) << int{byte};
      }
      if (encoding == TextEncoding::kAscii) {
        EXPECT_LT(byte, 0x80);
      }
    }
  }
  // As UTF-8 no C1 control (U+0080 to U+009F, encoded C2 80 to C2 9F) is made either.
  EXPECT_EQ(TerminalText(every_byte, TextEncoding::kUtf8Glyphs).find("\xC2\x80"), std::string::npos);
}

// Into a mail or a journal (the C locale) each byte of the upper half is
// its ASCII look-alike: 0x80 to 0x9F are letters in code page 437, never
// "?" as C1 controls would be.
TEST(TerminalTextTest, TheUpperHalfAsItsAsciiLookAlikes) {
  const std::pair<unsigned char, const char*> rows[] = {
      {0x80, "CueaaaaceeeiiiAAEaAooouuyOUcLY?f"},
      {0xA0, "aiounNao???11!<>###|++++++|+++++"},
      {0xC0, "++++-++++++++-+++++++++++++#####"},
      {0xE0, "as?pSsut???????\?=+><?\?/~o..vn2# "},
  };
  for (const auto& [first, expected] : rows) {
    std::string bytes;
    for (int byte = first; byte < first + 32; ++byte) bytes += static_cast<char>(byte);
    EXPECT_EQ(TerminalText(bytes, TextEncoding::kAscii), expected) << int{first};
  }
}

TEST(TerminalTextTest, BoxDrawingAndTitleSequences) {
  const std::string title =
      "\x1B]0;owned\x07\x1B[2J\x9B"
      "2J";
  EXPECT_EQ(TerminalText("\xC4\xB3\xDB" + title, TextEncoding::kUtf8Glyphs),
            "\u2500\u2502\u2588\u2190]0;owned\u2022\u2190[2J\u00A22J");
  EXPECT_EQ(TerminalText("B\x8ER \xDB", TextEncoding::kUtf8Glyphs), "B\xC3\x84R \xE2\x96\x88");
  EXPECT_EQ(TerminalText("\xC4\xB3\xDB" + title, TextEncoding::kCp437Bytes), "\xC4\xB3\xDB?]0;owned??[2J?2J");
  // For mail and journals: the rule, the box and the bar as ASCII, letters
  // without their accents.
  EXPECT_EQ(TerminalText("\xC4\xC4\xB3\xDA\xC1\xDB\xB1 \x81\x82\x8E" + title, TextEncoding::kAscii),
            "--|++## ueA?]0;owned??[2Jc2J");
}

}  // namespace
}  // namespace connbar
