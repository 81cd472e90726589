#ifndef CONNBAR_BASE_CP437_H_
#define CONNBAR_BASE_CP437_H_

#include <string>
#include <string_view>

namespace connbar {

// The Unicode glyph of a code-page-437 byte as the PC screen shows it
// (0x01 is a smiling face, 0xC4 a horizontal line).
char32_t Cp437Glyph(unsigned char byte);

// Appends a character's UTF-8 bytes.
void AppendUtf8(char32_t code, std::string& out);

// How a console or the error stream takes text.
enum class TextEncoding {
  kUtf8Glyphs,  // UTF-8, every byte shown as its code-page-437 glyph
  kCp437Bytes,  // the bytes as they are, for a code-page-437 or 8-bit terminal
  kAscii,       // plain ASCII, each glyph of the upper half as a look-alike, for mail and journals
};

// The one gate between text from outside (board files, PROBOARD, file
// names) and a terminal: no control byte, C0, DEL or C1, comes through in
// either encoding. As UTF-8 every byte becomes its glyph (ESC shows as an
// arrow); as bytes the control bytes become "?"; as ASCII the control
// bytes become "?" and the rest of the upper half look-alikes ("\xC4" "-").
std::string TerminalText(std::string_view text, TextEncoding encoding);

// Text from outside as a bulletin may hold it: each control byte (C0, DEL,
// C1) a blank, so that a caller's terminal gets no sequence from it and
// the text keeps its width.
std::string BlankControlBytes(std::string_view text);

}  // namespace connbar

#endif  // CONNBAR_BASE_CP437_H_
