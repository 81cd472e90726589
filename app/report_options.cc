/*
 * Turns command line words into a ReportOptions, one option for each call of ReadReportOption.
 * OptionTakes tells from the name what value belongs to it; then SetFlag, ReadDays, ReadLabel or
 * ReadOutputFile stores it or returns the text of a usage error. Flags and file options are found
 * by walking kActivityOptions and kFileOptions. ConflictingFiles judges what shows only when the
 * file options are seen together.
 */
#include "app/report_options.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "app/chart_output.h"
#include "base/ascii.h"
#include "stats/activity.h"
#include "stats/rate_table.h"

namespace connbar {
namespace {

constexpr char kSeeHelp[] = "; see connbar --help";

// What a report option's name takes: nothing (a flag), or a value for
// where it goes. The flags and files are those of kActivityOptions and
// kFileOptions.
enum class Takes { kNothing, kDays, kLabel, kFile };

std::optional<Takes> OptionTakes(std::string_view name) {
  if (name == "--days") return Takes::kDays;
  if (name == "--label") return Takes::kLabel;
  if (name == "--activity") return Takes::kNothing;
  for (const auto& [flag, field] : kActivityOptions) {
    if (name == flag) return Takes::kNothing;
  }
  for (const auto& [file, field] : kFileOptions) {
    if (name == file) return Takes::kFile;
  }
  return std::nullopt;
}

void SetFlag(std::string_view name, ReportOptions& options) {
  for (const auto& [flag, field] : kActivityOptions) {
    // A flag may be repeated, since setting a true field again changes nothing. --days and the
    // file options refuse a second use.
    if (name == "--activity" || name == flag) options.*field = true;
  }
}

std::optional<std::string> ReadDays(const std::string& value, ReportOptions& options) {
  if (options.days) return "--days given twice" + std::string(kSeeHelp);
  const std::optional<std::int32_t> days = ParseRateText(value);
  // The lower limit of 1 has no check of its own here: it rests on what ParseRateText accepts.
  if (!days || *days > kMostWindowDays) {
    return "--days " + value + ": the days are a whole number from 1 to " + std::to_string(kMostWindowDays) +
           kSeeHelp;
  }
  options.days = *days;
  return std::nullopt;
}

bool IsLabelText(std::string_view text) {
  if (text.empty() || text.size() > kMostLabelColumns || text.front() == ' ' || text.back() == ' ')
    return false;
  // Blanks are allowed inside the text, though not at its ends. A byte from 0x80 up fails whether
  // char is signed (it is below 0x20) or unsigned (it is not below 0x7F).
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::optional<std::string> ReadLabel(const std::string& value, ReportOptions& options) {
  // The first '=' parts rate from text, so the text may hold another: "57600=A=B" gives 57600 and
  // "A=B". Without one the rate stays unset, and the value is refused.
  const std::size_t equals = value.find('=');
  const std::optional<std::int32_t> rate =
      equals == std::string::npos ? std::nullopt : ParseRateText(value.substr(0, equals));
  const std::string text = equals == std::string::npos ? "" : value.substr(equals + 1);
  if (!rate || !IsLabelText(text)) {
    return "--label " + value +
           ": a label is RATE=TEXT, RATE a rate such as 57600, TEXT 1 to 6 printable characters" + kSeeHelp;
  }
  if (LabelOf(options.labels, *rate)) {
    return "--label " + value + ": " + std::to_string(*rate) + " has a label already" + kSeeHelp;
  }
  options.labels.push_back({*rate, text});
  return std::nullopt;
}

std::optional<std::string> ReadOutputFile(std::string_view name, const std::string& value,
                                          ReportOptions& options) {
  for (const auto& [option, field] : kFileOptions) {
    if (option != name) continue;
    if (options.*field) return std::string(name) + " given twice" + kSeeHelp;
    options.*field = value;
  }
  return std::nullopt;
}

// Whether a file's last name is one of the bulletins', in any case.
bool IsBulletinName(const std::string& file) {
  // The folder is left out of the comparison, so a bulletin's name is refused wherever the file
  // would lie.
  const std::string name = std::filesystem::path(file).filename().string();
  return std::any_of(kOutputRows.begin(), kOutputRows.end(),
                     [&](const OutputRow& row) { return !row.file && SameIgnoringCase(name, row.bulletin); });
}

}  // namespace

bool ReportOptions::AnyActivity() const {
  return std::any_of(kActivityOptions.begin(), kActivityOptions.end(),
                     [&](const OptionField<bool>& option) { return this->*option.field; });
}

bool ReportOptions::Any() const {
  const bool any_file = std::any_of(kFileOptions.begin(), kFileOptions.end(),
                                    [&](const OptionField<std::optional<std::string>>& option) {
                                      return (this->*option.field).has_value();
                                    });
  return days || !labels.empty() || AnyActivity() || any_file;
}

OptionRead ReadReportOption(const std::vector<std::string>& words, std::size_t at, ReportOptions& options) {
  const std::string& word = words[at];
  const std::size_t equals = word.find('=');
  // Without '=' the position is npos and substr takes the whole word, so "--days=7" and "--days"
  // both give the name "--days".
  const std::string name = word.substr(0, equals);
  const std::optional<Takes> takes = OptionTakes(name);
  if (!takes) return {};
  const bool joined = equals != std::string::npos;
  if (*takes == Takes::kNothing) {
    if (joined) return {1, name + " takes no value" + std::string(kSeeHelp)};
    SetFlag(name, options);
    return {1, std::nullopt};
  }
  // A "--" after the option is not its value: the error then takes one word and leaves "--" to the
  // caller. The joined form "--days=--" is caught further down, with the empty value.
  const bool has_next = at + 1 < words.size() && words[at + 1] != "--";
  if (!joined && !has_next) return {1, name + " needs a value" + std::string(kSeeHelp)};
  const std::string value = joined ? word.substr(equals + 1) : words[at + 1];
  const std::size_t taken = joined ? 1 : 2;
  if (value.empty() || value == "--") return {taken, name + " needs a value" + std::string(kSeeHelp)};
  switch (*takes) {
    case Takes::kDays:
      return {taken, ReadDays(value, options)};
    case Takes::kLabel:
      return {taken, ReadLabel(value, options)};
    case Takes::kFile:
      return {taken, ReadOutputFile(name, value, options)};
    case Takes::kNothing:
      break;
  }
  return {taken, std::nullopt};
}

std::optional<std::string> ConflictingFiles(const ReportOptions& options, const std::string& current_folder) {
  std::vector<std::pair<std::string_view, std::filesystem::path>> named;
  for (const auto& [name, field] : kFileOptions) {
    const std::optional<std::string>& file = options.*field;
    if (!file) continue;
    if (IsBulletinName(*file)) {
      return std::string(name) + " " + *file + ": that name is a bulletin's; name another file" + kSeeHelp;
    }
    // An absolute file name replaces the current folder in the join. With /srv as that folder,
    // "out/../a" and "/srv/a" both become /srv/a. This compares text without asking the disk, so
    // symbolic links are not resolved.
    const std::filesystem::path absolute = (std::filesystem::path(current_folder) / *file).lexically_normal();
    for (const auto& [earlier, path] : named) {
      if (path == absolute) {
        return std::string(earlier) + " and " + std::string(name) + " name one file, " + *file + kSeeHelp;
      }
    }
    named.emplace_back(name, absolute);
  }
  return std::nullopt;
}

}  // namespace connbar
