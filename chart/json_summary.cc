// The run as data for the board's web page: one JSON document, its schema
// docs/connbar-summary.schema.json.

#include "base/host_text.h"
#include "base/number_text.h"
#include "chart/report_input.h"
#include "chart/text_escapes.h"
#include "stats/civil_date.h"

namespace connbar {
namespace {

// "2027-01-03T22:15:07+01:00": local, its offset always given.
std::string GeneratedText(const LocalTime& clock) {
  // The sign is written apart from the digits because the hours alone can lose it: -30 minutes has
  // 0 whole hours and must read "-00:30". An offset of -90 gives "-01:30".
  const int offset = clock.utc_offset_minutes < 0 ? -clock.utc_offset_minutes : clock.utc_offset_minutes;
  return IsoDateText({clock.year, clock.month, clock.day}) + "T" + ZeroPadded(clock.hour, 2) + ":" +
         ZeroPadded(clock.minute, 2) + ":" + ZeroPadded(clock.second, 2) +
         (clock.utc_offset_minutes < 0 ? "-" : "+") + ZeroPadded(offset / 60, 2) + ":" +
         ZeroPadded(offset % 60, 2);
}

// The quotes are already included, so callers put the result straight after a key.
std::string IsoDay(std::int64_t day) { return JsonString(IsoDateText(DateOfDay(day))); }

// A share as the console shows it, two decimals.
std::string ShareText(double share) { return FixedPoint(share, 2, 0); }

// Writes whole numbers on one line, {3, 0, 1} as "[3, 0, 1]" and an empty list as "[]". Zeros stay
// in, since a value's position is what tells its hour or weekday.
template <typename Values>
std::string NumberList(const Values& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
  return out + "]";
}

// An array of the document's second level, an item a line: "[]" when it
// has none.
std::string ItemArray(const std::vector<std::string>& items) {
  // Without this, an empty list would come out as brackets around a bare line break.
  if (items.empty()) return "[]";
  std::string out = "[";
  // The comma goes before each item but the first, because JSON allows none after the last.
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ",\n    " : "\n    ") + items[i];
  return out + "\n  ]";
}

// Lists every rate of the table in table order, those without calls too, so the array has the same
// length in each run.
std::string Rates(const ReportInput& input) {
  const CallStats& stats = input.chart.stats;
  std::vector<std::string> rates;
  rates.reserve(kStandardRates);
  for (std::size_t i = 0; i < kStandardRates; ++i) {
    std::string rate = "{\"bps\": " + std::to_string(kRateTable[i].rate) +
                       ", \"calls\": " + std::to_string(stats.rate_count[i]) +
                       ", \"share\": " + ShareText(stats.rate_share[i]);
    // The "label" key is left out where the sysop gave no name; readers have to treat it as
    // optional.
    if (input.chart.labels) {
      if (const auto label = LabelOf(*input.chart.labels, kRateTable[i].rate)) {
        rate += ", \"label\": " + JsonString(*label);
      }
    }
    rates.push_back(rate + "}");
  }
  return ItemArray(rates);
}

std::string Days(const ReportInput& input) {
  const Activity& activity = input.activity.activity;
  std::vector<std::string> days;
  // Day numbers run up to and including today, and days without calls are listed with 0. The index
  // counts from first_day, not from the first day shown: with first_day 100 and a first shown day
  // of 103, the loop starts at days[3]. So the first shown day must not lie before first_day, and
  // days must reach as far as today.
  for (std::int64_t day = activity.ShownFirstDay(); day <= input.activity.today; ++day) {
    const std::int64_t calls = activity.days[static_cast<std::size_t>(day - activity.first_day)];
    days.push_back("{\"date\": " + IsoDay(day) + ", \"calls\": " + std::to_string(calls) + "}");
  }
  return ItemArray(days);
}

std::string Nodes(const Activity& activity) {
  std::vector<std::string> nodes;
  for (std::size_t node = 0; node < activity.nodes.size(); ++node) {
    // Nodes are the positions of this vector. As silent ones are skipped, an item's place in the
    // array no longer tells its node, and the number is written out.
    if (activity.nodes[node] == 0) continue;
    nodes.push_back("{\"node\": " + std::to_string(node) +
                    ", \"calls\": " + std::to_string(activity.nodes[node]) + "}");
  }
  return ItemArray(nodes);
}

std::string Bulletins(const std::vector<BulletinOutcome>& bulletins) {
  std::vector<std::string> items;
  items.reserve(bulletins.size());
  for (const BulletinOutcome& bulletin : bulletins) {
    // JSON text has to be UTF-8 while a path may hold other bytes, so ValidUtf8 comes first and
    // JsonString then quotes and escapes its result. The same order serves the notes and the
    // board's name.
    items.push_back("{\"path\": " + JsonString(ValidUtf8(bulletin.path)) +
                    ", \"replaced\": " + (bulletin.replaced ? "true" : "false") + "}");
  }
  return ItemArray(items);
}

std::string Notes(const std::vector<std::string>& notes) {
  std::vector<std::string> items;
  items.reserve(notes.size());
  for (const std::string& note : notes) items.push_back(JsonString(ValidUtf8(note)));
  return ItemArray(items);
}

}  // namespace

// Collects the run's results into one object, with the keys in a fixed order and a line end after
// the closing brace. The helpers return finished JSON values, and this function adds the keys,
// indents and commas around them.
std::string JsonSummaryText(const ReportInput& input) {
  const CallStats& stats = input.chart.stats;
  const Activity& activity = input.activity.activity;
  // The key is present without a window too, its value then being null.
  std::string window = "null";
  if (input.activity.days) {
    window = "{\"days\": " + std::to_string(*input.activity.days) +
             ", \"first\": " + IsoDay(activity.ShownFirstDay()) +
             ", \"last\": " + IsoDay(input.activity.today) + "}";
  }
  std::string out = "{\n";
  // The value goes in unchanged, so it must already be JSON: text needs JsonString first, numbers
  // and arrays do not. The name is not escaped either.
  const auto field = [&](const char* name, const std::string& value, bool last = false) {
    out += std::string("  \"") + name + "\": " + value + (last ? "\n" : ",\n");
  };
  field("schema", JsonString("connbar.summary/1"));
  field("generated", JsonString(GeneratedText(input.clock)));
  field("board", JsonString(ValidUtf8(input.board)));
  field("window", window);
  field("records", std::to_string(activity.records));
  field("calls", std::to_string(stats.total));
  field("local", std::to_string(stats.local_count));
  field("undated", std::to_string(activity.undated));
  field("future", std::to_string(activity.future));
  field("rates", Rates(input));
  // Calls outside the rate table are given as one sum with its share, apart from the array of
  // rates.
  field("other", "{\"calls\": " + std::to_string(stats.other_count) +
                     ", \"share\": " + ShareText(stats.other_share) + "}");
  field("hours", NumberList(activity.hours));
  field("weekdays", NumberList(activity.weekdays));
  field("days", Days(input));
  field("nodes", Nodes(activity));
  field("bulletins", Bulletins(input.bulletins));
  // The one field passed as last, which leaves off its comma; a new field belongs above it.
  field("notes", Notes(input.notes), true);
  return out + "}\n";
}

}  // namespace connbar
