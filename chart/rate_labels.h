#ifndef CONNBAR_CHART_RATE_LABELS_H_
#define CONNBAR_CHART_RATE_LABELS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace connbar {

// A sysop's name for a rate ("Telnet" for 57600), shown in its place.
struct RateLabel {
  std::int32_t rate = 0;
  std::string text;  // 1 to kMostLabelColumns printable ASCII characters
};

inline constexpr std::size_t kMostLabelColumns = 6;

using RateLabels = std::vector<RateLabel>;

// The label of a rate, if the sysop gave one.
inline std::optional<std::string_view> LabelOf(const RateLabels& labels, std::int32_t rate) {
  for (const RateLabel& label : labels) {
    if (label.rate == rate) return label.text;
  }
  return std::nullopt;
}

// A rate as the bulletins and the summary show it: the sysop's label for
// it, or its digits.
inline std::string_view ShownRateText(const RateLabels& labels, std::int32_t rate, std::string_view digits) {
  return LabelOf(labels, rate).value_or(digits);
}

}  // namespace connbar

#endif  // CONNBAR_CHART_RATE_LABELS_H_
