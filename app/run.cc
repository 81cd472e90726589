#include "app/run.h"

#include "app/screens.h"
#include "app/summary.h"
#include "bbs/config_reader.h"
#include "bbs/connect_log.h"
#include "chart/chart_dispatch.h"
#include "stats/rate_table.h"
#include "stats/report_stamp.h"

namespace connbar {
namespace {

void WriteDone(Console& console) {
  console.SetColour(kLightRed);
  console.Write("   done");
}

std::string ReadChartDirLine(Console& console, const std::string& system_dir,
                             const PathContext& paths) {
  console.SetColour(kYellow);
  console.Write("Reading " + system_dir + "\\CONFIG.PRO");
  std::string chart_dir = ReadChartDir(system_dir, paths);
  WriteDone(console);
  console.EndLine();
  return chart_dir;
}

CallStats AnalyseLine(Console& console, const std::string& system_dir, const PathContext& paths) {
  console.SetColour(kYellow);
  console.Write("Analysing " + system_dir + "\\BINLOG.PB");
  CallStats stats;
  const std::int64_t records = ScanConnectLog(
      system_dir, paths, stats, [&](std::int64_t read) { console.ShowRecordCount(read, false); });
  if (records > 0) console.ShowRecordCount(records, true);
  WriteDone(console);
  console.SetColour(kYellow);
  console.EndLine();
  return stats;
}

}  // namespace

int RunConnbar(Console& console, const RunInputs& inputs) {
  console.Clear();
  const std::optional<std::string> proboard = inputs.environment("PROBOARD");
  if (!proboard || proboard->empty()) {
    ShowMissingVariableScreen(console);
    return 0;
  }
  if (inputs.params.empty()) {
    ShowUsageScreen(console);
    return 0;
  }
  const std::string& system_dir = *proboard;
  const PathContext paths = MakePathContext(system_dir, inputs.environment);

  ShowBanner(console);
  const std::string chart_dir = ReadChartDirLine(console, system_dir, paths);
  CallStats stats = AnalyseLine(console, system_dir, paths);
  ComputeShares(stats);
  const ReportStamp stamp = TakeReportStamp(inputs.clock());

  const ChartTarget target{chart_dir, paths};
  const ChartData data{stats, stamp, inputs.params};
  DispatchAsciiChart(console, target, data);
  DispatchAnsiChart(console, target, data);
  PrintSummary(console, stats);
  return 0;
}

}  // namespace connbar
