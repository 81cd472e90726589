/*
 * Converts host text and board text for consoles, UTF-8 output and code-page-437 bulletins. The
 * paths that decode UTF-8 share NextCharacter, which moves the caller's index on by at least one
 * byte a call, so their loops end. An invalid byte therefore counts as one character in each of
 * them: a U+FFFD, a question mark or a column.
 */
#include "base/host_text.h"

#include <optional>

namespace connbar {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character UTF-8 text starts with at i, and i moved past it; none for
// an invalid sequence (overlong, a surrogate, past U+10FFFF, cut short),
// and then i moved past its first byte only.
std::optional<char32_t> NextCharacter(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t code = 0;
  // The smallest code this length may carry: C0 AF decodes to 0x2F, below 0x80, and is refused as
  // overlong.
  char32_t least = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    ++i;
    return std::nullopt;
  }
  // Checked before any later byte is read, so a cut sequence never reads past the view.
  if (i + length > text.size()) {
    ++i;
    return std::nullopt;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // The byte that broke the sequence is read again as a start: C3 41 gives one invalid byte,
      // then "A".
      ++i;
      return std::nullopt;
    }
    // Each further byte adds six bits: C3 BC starts as 0x03 and becomes 0x03 << 6 | 0x3C = 0xFC.
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += length;
  return code;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// The code-page-437 byte whose glyph is code, if there is one above ASCII.
std::optional<char> Cp437ByteOf(char32_t code) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (Cp437Glyph(static_cast<unsigned char>(byte)) == code) return static_cast<char>(byte);
  }
  return std::nullopt;
}

std::string AsciiOnly(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    // Judged byte by byte, so a two-byte UTF-8 letter becomes two question marks.
    if (byte >= 0x80 || IsControl(byte)) c = '?';
  }
  return out;
}

}  // namespace

std::string HostTerminalText(std::string_view text, HostEncoding host, TextEncoding terminal_encoding) {
  if (host == HostEncoding::kCp437) return TerminalText(text, terminal_encoding);
  if (host == HostEncoding::kOther || terminal_encoding != TextEncoding::kUtf8Glyphs) return AsciiOnly(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> code = NextCharacter(text, i);
    if (!code) {
      AppendUtf8(kReplacement, out);
    } else if (IsControl(*code)) {
      // Controls are judged after decoding, so the two bytes C2 9B give one question mark.
      out += '?';
    } else {
      AppendUtf8(*code, out);
    }
  }
  return out;
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> code = NextCharacter(text, i);
    // Control characters pass through here, unlike in HostTerminalText.
    AppendUtf8(code.value_or(kReplacement), out);
  }
  return out;
}

std::string BoardTextAsHost(std::string_view cp437, HostEncoding host) {
  if (host == HostEncoding::kCp437) return std::string(cp437);
  return TerminalText(cp437, TextEncoding::kUtf8Glyphs);
}

std::string HostTextAsCp437(std::string_view text, HostEncoding host) {
  if (host == HostEncoding::kCp437) return std::string(text);
  if (host == HostEncoding::kOther) {
    std::string out(text);
    for (char& c : out) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return out;
  }
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> code = NextCharacter(text, i);
    // ASCII keeps its byte, control codes included; Cp437ByteOf searches only from 0x80 up.
    if (code && *code < 0x80) {
      out += static_cast<char>(*code);
    } else {
      out += (code ? Cp437ByteOf(*code) : std::nullopt).value_or('?');
    }
  }
  return out;
}

std::size_t HostTextColumns(std::string_view text, HostEncoding host) {
  if (host != HostEncoding::kUtf8) return text.size();
  std::size_t columns = 0;
  // Only the movement of i matters; an invalid byte takes one column, as its U+FFFD would.
  for (std::size_t i = 0; i < text.size(); ++columns) NextCharacter(text, i);
  return columns;
}

}  // namespace connbar
