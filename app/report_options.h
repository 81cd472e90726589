#ifndef CONNBAR_APP_REPORT_OPTIONS_H_
#define CONNBAR_APP_REPORT_OPTIONS_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/rate_labels.h"

namespace connbar {

// What the options beyond the layout ask of a run: a window of days,
// names for rates, the activity bulletins and the files for the web page
// and monitoring. None given, the run is what it always was.
struct ReportOptions {
  std::optional<int> days;
  RateLabels labels;
  bool by_hour = false;
  bool by_weekday = false;
  bool by_day = false;
  bool by_node = false;
  std::optional<std::string> json;  // host paths, as given
  std::optional<std::string> prom;
  std::optional<std::string> svg;

  // Whether any option is given, as kActivityOptions and kFileOptions
  // list them.
  bool Any() const;
  bool AnyActivity() const;
};

// An option and the field of ReportOptions it sets.
template <typename Field>
struct OptionField {
  std::string_view name;
  Field ReportOptions::*field;
};

// The options that ask for one activity bulletin each (--activity sets
// them all), and those that name a file, in the order they are written.
inline constexpr std::array<OptionField<bool>, 4> kActivityOptions = {{
    {"--by-hour", &ReportOptions::by_hour},
    {"--by-weekday", &ReportOptions::by_weekday},
    {"--by-day", &ReportOptions::by_day},
    {"--by-node", &ReportOptions::by_node},
}};
inline constexpr std::array<OptionField<std::optional<std::string>>, 3> kFileOptions = {{
    {"--svg", &ReportOptions::svg},
    {"--prom", &ReportOptions::prom},
    {"--json", &ReportOptions::json},
}};

// Reads the option words[at] (and its value, the next word, when it takes
// one) into options: the words it took (0 when words[at] is no report
// option), or the usage error that names what is wrong with it.
struct OptionRead {
  std::size_t words_taken = 0;
  std::optional<std::string> usage_error;
};
OptionRead ReadReportOption(const std::vector<std::string>& words, std::size_t at, ReportOptions& options);

// The usage error of report options that are each well formed but not
// together: two naming one file (made absolute against current_folder and
// lexically normal), or one naming a bulletin's file.
std::optional<std::string> ConflictingFiles(const ReportOptions& options, const std::string& current_folder);

}  // namespace connbar

#endif  // CONNBAR_APP_REPORT_OPTIONS_H_
