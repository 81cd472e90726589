#ifndef CONNBAR_CHART_TEXT_ESCAPES_H_
#define CONNBAR_CHART_TEXT_ESCAPES_H_

#include <string>
#include <string_view>

namespace connbar {

// Host text as UTF-8: what is not valid UTF-8 becomes U+FFFD, a sequence at
// a time.
std::string ValidUtf8(std::string_view text);

// Code-page-437 text (a bulletin's label) as UTF-8, each byte its glyph.
std::string Cp437AsUtf8(std::string_view text);

// A JSON string, quoted (RFC 8259).
std::string JsonString(std::string_view utf8);
// A label value of the Prometheus text format, without its quotes.
std::string PromLabelValue(std::string_view utf8);
// Text or an attribute value of XML.
std::string XmlText(std::string_view utf8);

}  // namespace connbar

#endif  // CONNBAR_CHART_TEXT_ESCAPES_H_
