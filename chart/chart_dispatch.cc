/*
 * Turns the chosen layout into a chart file and a console line. Both public functions pass a
 * constant record of names and a text builder to the same code, which selects the mode, opens the
 * file, builds the text and writes it.
 */
#include "chart/chart_dispatch.h"

#include "chart/ansi_chart.h"
#include "chart/ascii_chart.h"
#include "chart/chart_file.h"

namespace connbar {
namespace {

// What sets one chart file apart from the other; stage names the step in a write error.
struct ChartKind {
  const char* file_name;
  const char* console_text;
  const char* stage;
  std::string (*text)(ChartMode, const ChartData&);
};

constexpr ChartKind kAsciiChart = {"CONNBAR.ASC", "Writing ASCII - File : ", "WriteAsciiChart",
                                   AsciiChartText};
constexpr ChartKind kAnsiChart = {"CONNBAR.ANS", "Writing ANSI  - File : ", "WriteAnsiChart",
                                  AnsiChartText};

void WriteChart(const ChartKind& kind, ChartMode mode, Console& console,
                const ChartTarget& target, const ChartData& data) {
  const std::string path = target.chart_dir + kind.file_name;
  const auto host = LocateOnHost(path, target.paths);
  if (auto file = host ? CreateForWriting(*host) : std::nullopt) {
    // Announced before the write, so a write error comes after the name of its file.
    console.Write(kind.console_text + path);
    // The text is built only once the file exists. A failed write throws from here, and "   done"
    // is then not shown.
    WriteChartBytes(*file, kind.text(mode, data), std::string(kind.stage) + " " + path);
  }
  console.SetColour(kLightRed);
  console.Write("   done");
  console.SetColour(kYellow);
  console.EndLine();
}

void Dispatch(const ChartKind& kind, Console& console, const ChartTarget& target,
              const ChartData& data) {
  if (const auto mode = SelectChartMode(data.params)) WriteChart(kind, *mode, console, target, data);
}

}  // namespace

void DispatchAsciiChart(Console& console, const ChartTarget& target, const ChartData& data) {
  Dispatch(kAsciiChart, console, target, data);
}

void DispatchAnsiChart(Console& console, const ChartTarget& target, const ChartData& data) {
  Dispatch(kAnsiChart, console, target, data);
}

}  // namespace connbar
