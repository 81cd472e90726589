#ifndef CONNBAR_PLATFORM_CP437_H_
#define CONNBAR_PLATFORM_CP437_H_

#include <string>
#include <string_view>

namespace connbar {

// The Unicode glyph of a code-page-437 byte as the PC screen shows it
// (0x01 is a smiling face, 0xC4 a horizontal line).
char32_t Cp437Glyph(unsigned char byte);

// Code-page-437 text as UTF-8, every byte through the glyph table, so that a
// control byte shows as its glyph and never acts on the terminal.
std::string Cp437ToUtf8(std::string_view text);

// Code-page-437 text for a terminal that takes the bytes as they are: the
// bytes pass unchanged except the control bytes, which show as "?".
std::string Cp437ToSafeBytes(std::string_view text);

// Code-page-437 text as wide characters for the names of files: ASCII as it
// is, the upper half as its glyphs.
std::wstring Cp437ToWide(std::string_view text);

// Wide text (a Windows name or parameter) as code-page-437 bytes; a
// character that code page lacks becomes "?", which no file name holds.
std::string WideToCp437(std::wstring_view text);

}  // namespace connbar

#endif  // CONNBAR_PLATFORM_CP437_H_
