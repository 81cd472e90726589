#ifndef CONNBAR_TESTING_TEST_UTIL_H_
#define CONNBAR_TESTING_TEST_UTIL_H_

// Fixture builders shared by the tests: board records, temporary boards,
// fixture files and a runner for the built binary.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace connbar::testing {

// One 200-byte BINLOG.PB record of a call at connect_rate, other bytes zero.
std::string LogRecord(std::int32_t connect_rate);

// Records for each rate in turn.
std::string LogRecords(const std::vector<std::int32_t>& connect_rates);

// A call with its date, start (its end 30 seconds later) and node.
struct DatedCall {
  std::int32_t rate = 0;
  int year = 2027;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int node = 1;
};
std::string DatedLogRecord(const DatedCall& call);
std::string DatedLogRecords(const std::vector<DatedCall>& calls);

// One 2000-byte CONFIG.PRO record whose chart directory field holds field
// (at most 61 bytes, NUL-ended when shorter); every other byte is 0xAA.
std::string ConfigRecord(std::string_view field);

// A directory that is removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// The names in a directory, as they are spelt there.
std::set<std::string> FileNames(const std::filesystem::path& directory);
std::string ReadFile(const std::filesystem::path& path);

// Chart bytes as readable text: printable ASCII as it is, a backslash as
// "\\", every other byte as "\xNN", a line feed as "\n", and a real line
// break after each "\r\n" and "\n" and before each row's yellow label, so
// that one chart row (or one line of a text file) is one line of the
// fixture. Line breaks of the fixture are not part of the bytes.
std::string EscapeBytes(std::string_view bytes);
std::string UnescapeBytes(std::string_view text);

// Compares bytes with the escaped fixture file at path (relative to the
// source tree), showing the first line that differs. With
// CONNBAR_UPDATE_FIXTURES=1 it writes the fixture instead, for review.
void ExpectBytesMatchFixture(std::string_view bytes, const std::string& path);
// The same for a chart made when the clock could not be pinned: its date
// and time ("generated on  5 Mar 1995 at  9:07") are left out of the match.
void ExpectBytesMatchFixtureButTheStamp(std::string_view bytes, const std::string& path);

// A finished run of the built connbar.
struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

struct RunOptions {
  std::vector<std::string> args;
  std::map<std::string, std::string> env;  // the whole environment
  std::filesystem::path cwd;
  std::optional<std::string> faketime;               // "1995-03-05 09:07:00": run under faketime
  std::optional<std::filesystem::path> stdout_path;  // stdout to this file, not captured
  bool stdout_to_closed_pipe = false;                // stdout a pipe whose reader has gone
  int stdout_lines_read = -1;                        // stdout a pipe whose reader goes after this many lines
  long file_size_limit = -1;         // bytes a file may reach (RLIMIT_FSIZE): a disk that is full
  bool stdout_to_full_pipe = false;  // stdout a pipe already full that nobody reads
  bool stderr_with_stdout = false;   // both streams into one file, as cron mails them (out holds both)
  bool stderr_is_journal = false;    // JOURNAL_STREAM names stderr, as systemd sets it for a unit
  std::vector<std::string> wrapper;  // a program the run goes through: strace, unshare
};

// The built binary, run with exactly the given environment.
RunResult RunConnbarBinary(const RunOptions& options);

// The emulator a program of another machine is started through, a word
// each ("/usr/bin/qemu-arm", "-U", "LD_PRELOAD"); empty for this machine's.
std::vector<std::string> TargetEmulator();
// A built program as a shell command: through the emulator, if any, with
// the locales of its byte order.
std::string TargetCommand(const std::string& program);
// Where the built programs' locales are (LOCPATH) when the host's cannot
// serve (a big-endian target); empty when the host's do.
std::string TargetLocales();
// localedef, making locales in the byte order of the built programs.
std::string LocaledefCommand();

// Whether faketime can pin the clock of a run here.
bool HaveFaketime();
// Whether a run's clock that cannot be pinned is still a test's to run,
// its charts compared without their date and time: under wine, where
// faketime cannot reach the Windows program. Elsewhere such a test is
// skipped, saying that faketime is missing.
bool ComparesChartsUnpinned();

// How this host's sysop sets PROBOARD, as connbar's note shows it.
std::string HostProboardExample();

// A CONFIG.PRO as a board set up under DOS holds it: one record whose
// text-files path is C:\PB\TXTFILES\, with text of its own in every other
// field and more after the path's NUL.
std::string NewBoardConfig();

}  // namespace connbar::testing

#endif  // CONNBAR_TESTING_TEST_UTIL_H_
