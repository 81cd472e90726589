/*
 * Escapes text for three output formats, one byte at a time in a single pass, so the characters an
 * escape adds are not escaped again. Multi-byte UTF-8 characters pass through whole, since their
 * bytes are all 0x80 or above and match none of the escaped cases.
 */
#include "chart/text_escapes.h"

namespace connbar {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

std::string Hex4(unsigned value) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex = "\\u";
  // Takes the high digit first, with shifts 12, 8, 4 and 0: 0x1F gives 0, 0, 1, f.
  for (int shift = 12; shift >= 0; shift -= 4) hex += kDigits[(value >> shift) & 0xF];
  return hex;
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    // Where char is signed, a byte such as 0xC3 would be negative and pass for a control character
    // below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += Hex4(byte);
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string PromLabelValue(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string XmlText(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // XML 1.0 holds no control character but tab and the line ends.
        out += byte < 0x20 && c != '\t' && c != '\n' && c != '\r' ? std::string(kReplacement)
                                                                  : std::string(1, c);
    }
  }
  return out;
}

}  // namespace connbar
