// The run's counts for node_exporter's textfile collector: the Prometheus
// text exposition format (0.0.4), gauges throughout, since the board trims
// its own log and counts can fall.

#include <algorithm>

#include "base/ascii.h"
#include "base/host_text.h"
#include "chart/report_input.h"
#include "chart/text_escapes.h"
#include "stats/civil_date.h"

namespace connbar {
namespace {

// Builds the text in call order. Metric opens a group and sets the name each later Sample repeats,
// so it must come first, and a metric's samples must all be added before the next Metric, as the
// format wants them in one group.
class Exposition {
 public:
  // The board label is made once and shared by the samples. ValidUtf8 runs before the escapes
  // because label values must be UTF-8.
  explicit Exposition(const std::string& board)
      : board_("board=\"" + PromLabelValue(ValidUtf8(board)) + "\"") {}

  void Metric(const char* name, const char* help) {
    text_ += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " gauge\n";
    name_ = name;
  }
  void Sample(std::int64_t value, const std::string& label = "", const std::string& label_value = "") {
    text_ += name_ + "{" + board_;
    // Without a label the sample carries the board alone, as in name{board="x"} 5.
    if (!label.empty()) text_ += "," + label + "=\"" + PromLabelValue(label_value) + "\"";
    text_ += "} " + std::to_string(value) + "\n";
  }
  const std::string& text() const { return text_; }

 private:
  std::string board_;
  std::string name_;
  std::string text_;
};

}  // namespace

std::string PrometheusText(const ReportInput& input) {
  const CallStats& stats = input.chart.stats;
  const Activity& activity = input.activity.activity;
  Exposition out(input.board);
  out.Metric("connbar_calls", "Remote calls in the board's log by connect rate.");
  // One index reads both arrays, so rate_count and kRateTable must keep the same order.
  for (std::size_t i = 0; i < kStandardRates; ++i) {
    out.Sample(stats.rate_count[i], "rate", std::string(kRateTable[i].rate_text));
  }
  out.Sample(stats.other_count, "rate", "other");
  out.Metric("connbar_local_logins", "Local logins in the board's log.");
  out.Sample(stats.local_count);
  out.Metric("connbar_log_records", "Records of the board's log counted.");
  out.Sample(activity.records);
  out.Metric("connbar_undated_records", "Records of the log whose date or time is no real one.");
  out.Sample(activity.undated);
  out.Metric("connbar_future_records", "Records of the log dated after the day of the run.");
  out.Sample(activity.future);
  out.Metric("connbar_calls_by_hour", "Remote calls by the hour of the day they began.");
  for (std::size_t hour = 0; hour < activity.hours.size(); ++hour) {
    out.Sample(activity.hours[hour], "hour", std::to_string(hour));
  }
  out.Metric("connbar_calls_by_weekday", "Remote calls by the weekday they began.");
  for (std::size_t day = 0; day < activity.weekdays.size(); ++day) {
    std::string name = WeekdayAbbrev(static_cast<int>(day));
    // Label values are case-sensitive, so a change of case here would start new series.
    std::transform(name.begin(), name.end(), name.begin(), AsciiLower);
    out.Sample(activity.weekdays[day], "weekday", name);
  }
  out.Metric("connbar_calls_by_node", "Remote calls by the node they came in on.");
  for (std::size_t node = 0; node < activity.nodes.size(); ++node) {
    // Nodes without calls get no sample, unlike hours and weekdays, whose zeros are written. The
    // label is the index itself.
    if (activity.nodes[node] > 0) out.Sample(activity.nodes[node], "node", std::to_string(node));
  }
  out.Metric("connbar_window_seconds", "The length of the window of days counted, 0 for the whole log.");
  // Widened to 64 bits before multiplying, since the product passes a 32-bit int from 24,856 days
  // on; 7 days give 604800.
  out.Sample(std::int64_t{input.activity.days.value_or(0)} * 86400);
  out.Metric("connbar_last_run_timestamp_seconds", "When connbar counted the log, in seconds since 1970.");
  out.Sample(input.clock.unix_seconds);
  return out.text();
}

}  // namespace connbar
