/*
 * Lays out the closing table of a run and the line on which days it read. Counts and shares arrive
 * finished in CallStats, so nothing is tallied here. PrintSummary takes the window line ready made
 * and leaves its row out when there is none. Console writes return nothing, so a failed one shows
 * only in the console's status() afterwards.
 */
#include "app/summary.h"

#include <array>
#include <optional>
#include <string>

#include "app/screens.h"
#include "base/number_text.h"
#include "stats/civil_date.h"

namespace connbar {
namespace {

// The entries of the summary rows, two a row; no value for the other
// rates. 7200 has no entry of its own.
constexpr std::array<std::optional<std::size_t>, 18> kEntries = {
    RateIndex(300),   RateIndex(1200),   RateIndex(2400),  RateIndex(4800),  RateIndex(9600),
    RateIndex(12000), RateIndex(14400),  RateIndex(16800), RateIndex(19200), RateIndex(21600),
    RateIndex(24000), RateIndex(26400),  RateIndex(28800), RateIndex(38400), RateIndex(57600),
    RateIndex(64000), RateIndex(115200), std::nullopt};

// One index picks the place in rate_count, rate_share and kRateTable alike, so all three must keep
// the same order. Without an index the entry reads "other", which no label replaces.
std::string Entry(const std::optional<std::size_t>& rate, const CallStats& stats, const RateLabels& labels) {
  const std::int64_t count = rate ? stats.rate_count[*rate] : stats.other_count;
  const double share = rate ? stats.rate_share[*rate] : stats.other_share;
  const std::string_view rate_text =
      rate ? ShownRateText(labels, kRateTable[*rate].rate, kRateTable[*rate].rate_text) : "other";
  return RightAligned(count, 5) + " x" + RightAligned(rate_text, 6) + " connect(s)" +
         FixedPoint(share, 2, 10);
}

}  // namespace

std::string WindowLine(const ReportOptions& options, const Activity& activity,
                       std::optional<std::int64_t> today) {
  std::string window = "all days";
  // Dates need both a day limit and a clock that was read: a limit of 30 without a clock gives "30
  // days", and no limit stays "all days" even when today is known.
  if (options.days && today) {
    const std::int64_t first = activity.ShownFirstDay();
    window = std::to_string(activity.ShownDays(*today)) + " days, " + ShownDateText(DateOfDay(first)) +
             " to " + ShownDateText(DateOfDay(*today));
  } else if (options.days) {
    window = std::to_string(*options.days) + " days";
  }
  return "Window : " + window + "    undated : " + std::to_string(activity.undated) +
         "    future : " + std::to_string(activity.future);
}

void PrintSummary(Console& console, const CallStats& stats, const RateLabels& labels,
                  const std::optional<std::string>& window_line) {
  console.SetColour(Colour::kWhite);
  WriteRule(console);
  console.SetColour(Colour::kLightCyan);
  // Two entries go out per pass, so kEntries must keep an even size: of 18, the last pass (i = 16)
  // pairs 115200 with the other rates.
  for (std::size_t i = 0; i < kEntries.size(); i += 2) {
    console.Write(Entry(kEntries[i], stats, labels) + " %  ");
    console.Write(Entry(kEntries[i + 1], stats, labels) + " %");
    console.EndLine();
  }
  console.Write("Total : " + RightAligned(stats.total, 5) + " connects  " +
                FixedPoint(stats.share_sum, 2, 10) + " %" + "        + " +
                RightAligned(stats.local_count, 5) + " local logins found ");
  console.EndLine();
  if (window_line) {
    console.Write(*window_line);
    console.EndLine();
  }
  console.SetColour(Colour::kWhite);
  WriteRule(console);
  console.SetColour(Colour::kYellow);
  console.Write(ProgramTitle() + " ");
  WriteDone(console);
  // WriteDone writes in light red and leaves the row open, so the colour is set again and the row
  // ended here.
  console.SetColour(Colour::kYellow);
  console.EndLine();
}

}  // namespace connbar
