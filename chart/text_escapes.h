#ifndef CONNBAR_CHART_TEXT_ESCAPES_H_
#define CONNBAR_CHART_TEXT_ESCAPES_H_

#include <string>
#include <string_view>

namespace connbar {

// A JSON string, quoted (RFC 8259).
std::string JsonString(std::string_view utf8);
// A label value of the Prometheus text format, without its quotes.
std::string PromLabelValue(std::string_view utf8);
// Text or an attribute value of XML.
std::string XmlText(std::string_view utf8);

}  // namespace connbar

#endif  // CONNBAR_CHART_TEXT_ESCAPES_H_
