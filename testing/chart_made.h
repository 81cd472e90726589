#ifndef CONNBAR_TESTING_CHART_MADE_H_
#define CONNBAR_TESTING_CHART_MADE_H_

#include <string>
#include <variant>

#include "app/chart_refusal.h"

namespace connbar::testing {

// Why a chart's part was not had, in the sysop's words; "made" when it was.
template <typename T>
std::string WhyNotMade(const ChartMade<T>& made) {
  if (const auto* not_made = std::get_if<ChartNotMade>(&made)) return NotMadeWords(*not_made);
  return "made";
}

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_CHART_MADE_H_
