#ifndef CONNBAR_CHART_REPORT_INPUT_H_
#define CONNBAR_CHART_REPORT_INPUT_H_

#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "chart/activity_chart.h"
#include "chart/chart_layout.h"

namespace connbar {

// What became of one bulletin a run meant to write.
struct BulletinOutcome {
  std::string path;  // the host path, as the notes name it
  bool replaced = false;
};

// Which activity charts a run was asked for.
struct ActivityCharts {
  bool by_hour = false;
  bool by_weekday = false;
  bool by_day = false;
  bool by_node = false;
};

// Everything one run's outputs are drawn from: each renderer takes what it
// needs of it, and none reads a file or a clock.
struct ReportInput {
  const ChartData& chart;        // the counts, the stamp, the layout, the labels
  const ActivityData& activity;  // the counts by when and where, and --days as asked
  const LocalTime& clock;        // the run's one reading
  std::string board;             // PROBOARD as given, host text
  ActivityCharts asked;
  // For the summary written last: what became of the bulletins, and the
  // notes so far, each without "connbar: ".
  std::vector<BulletinOutcome> bulletins;
  std::vector<std::string> notes;
};

// The run's outputs for the web page and the monitoring.
std::string JsonSummaryText(const ReportInput& input);
std::string PrometheusText(const ReportInput& input);
std::string SvgChartText(const ReportInput& input);

}  // namespace connbar

#endif  // CONNBAR_CHART_REPORT_INPUT_H_
