#ifndef CONNBAR_APP_SUMMARY_H_
#define CONNBAR_APP_SUMMARY_H_

#include <optional>
#include <string>

#include "app/report_options.h"
#include "base/console.h"
#include "stats/activity.h"
#include "stats/rate_table.h"

namespace connbar {

// The closing table of counts and shares (each rate by the sysop's label
// where there is one), the total line, for a run with report options the
// line on what it read, and the identification line.
void PrintSummary(Console& console, const CallStats& stats, const RateLabels& labels = {},
                  const std::optional<std::string>& window_line = std::nullopt);

// What a run with report options read: its window (or all days), and how
// many records were undated and future; a clock not read, no dates.
std::string WindowLine(const ReportOptions& options, const Activity& activity,
                       std::optional<std::int64_t> today);

}  // namespace connbar

#endif  // CONNBAR_APP_SUMMARY_H_
