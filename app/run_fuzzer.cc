// libFuzzer target: the whole run, from CONFIG.PRO bytes, BINLOG.PB bytes and
// parameters to both chart files, on a board in a temporary directory, its
// console in either form and either encoding. The chart directory of every
// record is kept inside that directory (its separators and drive colons
// turned into "_"), so the run writes nowhere else. The plain form into a
// file that takes bytes as they are may carry no control byte but the line
// end, whatever the board holds.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/notes.h"
#include "app/run.h"
#include "base/exit_codes.h"
#include "bbs/config_reader.h"
#include "platform/host_file_system.h"
#include "platform/terminal_console.h"

namespace {

// One directory for the whole fuzzing run, removed at its end. Never
// destroyed itself, so that it outlives the handler that removes it.
const std::filesystem::path& BoardDir() {
  static const std::filesystem::path* const dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "connbar-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::filesystem::current_path(pattern);
    return new std::filesystem::path(pattern);
  }();
  static const int removed_at_exit = std::atexit([] { std::filesystem::remove_all(*dir); });
  (void)removed_at_exit;
  return *dir;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                static_cast<std::streamsize>(bytes.size()));
}

std::string KeepChartsInside(std::string config) {
  for (std::size_t record = 0; record + connbar::kConfigRecordSize <= config.size();
       record += connbar::kConfigRecordSize) {
    for (std::size_t i = 0; i < connbar::kChartDirFieldSize; ++i) {
      char& c = config[record + connbar::kChartDirOffset + i];
      if (c == '/' || c == '\\' || c == ':') c = '_';
    }
  }
  return config;
}

bool HoldsControlBytes(const std::string& bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || (byte >= 0x7F && byte < 0xA0)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool terminal = input.ConsumeBool();
  const bool utf8 = input.ConsumeBool();
  std::vector<std::string> params(input.ConsumeIntegralInRange<std::size_t>(0, 4));
  for (std::string& param : params) param = input.ConsumeRandomLengthString(8);
  const std::string config =
      input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 4100));
  const std::string log = input.ConsumeRemainingBytesAsString();

  const std::filesystem::path& board = BoardDir();
  for (const auto& entry : std::filesystem::directory_iterator(board)) {
    std::filesystem::remove_all(entry.path());
  }
  WriteFile(board / "CONFIG.PRO", KeepChartsInside(config));
  WriteFile(board / "BINLOG.PB", log);

  std::string shown;
  connbar::ConsoleStyle style;
  style.encoding = utf8 ? connbar::TextEncoding::kUtf8Glyphs : connbar::TextEncoding::kCp437Bytes;
  auto output = [&](std::string_view bytes) {
    shown += bytes;
    return connbar::Status::Ok();
  };
  const auto console = terminal ? connbar::MakeTerminalConsole(output, style)
                                : connbar::MakePlainConsole(output, style);
  const auto files = connbar::MakeHostFileSystem();
  connbar::World world{params,
                       [&](const std::string& name) -> std::optional<std::string> {
                         if (name == "PROBOARD") return board.string();
                         return std::nullopt;
                       },
                       [] { return connbar::LocalTime{1995, 3, 5, 9, 7}; },
                       [] { return std::chrono::steady_clock::time_point{}; },
                       *console,
                       *files,
                       [](std::string_view, connbar::LinePriority) {}};
  const int exit_code = connbar::RunConnbar(world);
  if (exit_code != 0 && exit_code != connbar::kIncompleteRun && exit_code != connbar::kUsageError &&
      exit_code != connbar::kDiskReadError) {
    std::abort();
  }
  if (!terminal && !utf8 && HoldsControlBytes(shown)) std::abort();
  return 0;
}
