// libFuzzer target: the whole run, from CONFIG.PRO bytes, BINLOG.PB bytes and
// parameters to both chart files, on a board held in memory (the in-memory
// file system the tests use, so that thousands of runs go by a second), its
// console in either form and either encoding. The plain form into a file
// that takes bytes as they are may carry no control byte but the line end,
// whatever the board holds.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/notes.h"
#include "app/run.h"
#include "platform/terminal_console.h"
#include "testing/fake_file_system.h"
#include "testing/fake_interruptions.h"

namespace {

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
  const std::string config = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 4100));
  const std::string log = input.ConsumeRemainingBytesAsString();

  connbar::testing::FakeFileSystem files;
  connbar::testing::FakeInterruptions interruptions;
  files.AddFile("/board/CONFIG.PRO", config);
  files.AddFile("/board/BINLOG.PB", log);

  std::string shown;
  connbar::ConsoleStyle style;
  style.encoding = utf8 ? connbar::TextEncoding::kUtf8Glyphs : connbar::TextEncoding::kCp437Bytes;
  auto output = [&](std::string_view bytes) {
    shown += bytes;
    return connbar::Status::Ok();
  };
  const auto console =
      terminal ? connbar::MakeTerminalConsole(output, style) : connbar::MakePlainConsole(output, style);
  connbar::World world{.params = params,
                       .environment = [&](const std::string& name) -> std::optional<std::string> {
                         if (name == "PROBOARD") return "/board";
                         return std::nullopt;
                       },
                       .clock = []() -> connbar::Result<connbar::LocalTime> {
                         return connbar::LocalTime{1995, 3, 5, 9, 7};
                       },
                       .steady_clock = [] { return std::chrono::steady_clock::time_point{}; },
                       .pause = [](std::chrono::microseconds) {},
                       .console = *console,
                       .files = files,
                       .interruptions = interruptions,
                       .identity = {4242, true, 1000, 0644},
                       .user_name = [](std::uint32_t) { return std::string(); },
                       .error_lines = [](std::string_view, connbar::LinePriority) {},
                       .host = connbar::HostKind::kPosix,
                       .host_text = connbar::HostEncoding::kCp437,
                       .names = {},
                       .current_folder = "/"};
  const int exit_code = connbar::RunConnbar(world);
  if (exit_code != 0 && exit_code != connbar::kIncompleteRun && exit_code != connbar::kUsageError &&
      exit_code != connbar::kDiskReadError) {
    std::abort();
  }
  if (!terminal && !utf8 && HoldsControlBytes(shown)) std::abort();
  return 0;
}
