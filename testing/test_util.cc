/*
 * Builds board records as byte strings, makes scratch directories and files, and compares output
 * with escaped fixtures. The dated record is the plain one with more bytes filled in, and the
 * plural builders join single records, so a log is a run of 200-byte blocks. UnescapeBytes turns a
 * stored fixture back into bytes for the comparison, while EscapeBytes makes the text stored on an
 * update and the lines shown on a mismatch, so the two must change together. A mismatch is a gtest
 * failure that lets the test go on; a file that cannot be opened throws.
 */
#include "testing/test_util.h"

#include <functional>
#include <regex>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace connbar::testing {

// Splits at whitespace with no quoting, so a path holding a space would come out as two words.
std::vector<std::string> TargetEmulator() {
  std::vector<std::string> words;
  std::istringstream text(CONNBAR_TARGET_EMULATOR);
  for (std::string word; text >> word;) words.push_back(word);
  return words;
}

std::string TargetLocales() { return CONNBAR_TARGET_LOCALES; }

std::string LocaledefCommand() { return TargetLocales().empty() ? "localedef" : "localedef --big-endian"; }

// The parts are joined with spaces and not quoted, so the shell splits the result again and
// program may carry arguments of its own.
std::string TargetCommand(const std::string& program) {
  std::string command = TargetLocales().empty() ? "" : "env LOCPATH=" + TargetLocales() + " ";
  for (const std::string& word : TargetEmulator()) command += word + " ";
  return command + program;
}

std::string LogRecord(std::int32_t connect_rate) {
  std::string record(200, '\0');
  const auto bits = static_cast<std::uint32_t>(connect_rate);
  // Low byte first, whatever the host's byte order: 14400 is 0x3840, so bytes 97 to 100 become 40
  // 38 00 00. The unsigned copy makes -1 four 0xFF bytes.
  for (int i = 0; i < 4; ++i) record[97 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  return record;
}

std::string DatedLogRecord(const DatedCall& call) {
  std::string record = LogRecord(call.rate);
  // One byte each, from offset 0: the date, the start at second 0, then the end in the same minute
  // at second 30. The year is counted from 1900, so 2027 is stored as 127 and 2155 is the last
  // that fits.
  const int fields[] = {call.day, call.month, call.year - 1900, call.hour, call.minute,
                        0,        call.hour,  call.minute,      30};
  for (std::size_t i = 0; i < std::size(fields); ++i) record[i] = static_cast<char>(fields[i]);
  record[101] = static_cast<char>(call.node & 0xFF);
  record[102] = static_cast<char>(call.node >> 8);
  return record;
}

std::string DatedLogRecords(const std::vector<DatedCall>& calls) {
  std::string records;
  for (const DatedCall& call : calls) records += DatedLogRecord(call);
  return records;
}

std::string LogRecords(const std::vector<std::int32_t>& connect_rates) {
  std::string records;
  for (const std::int32_t rate : connect_rates) records += LogRecord(rate);
  return records;
}

std::string ConfigRecord(std::string_view field) {
  std::string record(2000, '\xAA');
  std::string padded(field);
  // Cuts a longer field as well as padding a shorter one, so the replacement is exactly 61 bytes
  // and the record stays at 2000. A field of exactly 61 bytes gets no NUL, and 0xAA follows it
  // directly.
  padded.resize(61, '\0');
  record.replace(117, 61, padded);
  return record;
}

TempDir::TempDir() {
  static std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate =
        std::filesystem::temp_directory_path() / ("connbar-test-" + std::to_string(random()));
    // False means the directory was already there, so another name is drawn and two objects never
    // share one. Other errors throw from here.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() {
  std::error_code error;
  // Tests take write permission away from some entries; give it back first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // This must come before the increment, which opens a directory to walk into it and needs the
    // permission by then. The error_code overloads keep a failed cleanup from throwing out of the
    // destructor.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
  }
  std::filesystem::remove_all(path_, error);
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::set<std::string> FileNames(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  // An empty file sets the failbit of bytes here, but str() still gives the empty string.
  bytes << file.rdbuf();
  return bytes.str();
}

std::string NewBoardConfig() {
  // Every other field holds text of its own, and the chart directory's
  // field goes on after its NUL, as a field once longer would.
  std::string record;
  const std::string text("connbar's own test board \x01\x00\xFF ", 29);  // its NUL and 0xFF included
  while (record.size() < 2000) record += text;
  // 69 copies of the 29 bytes make 2001, so the last copy loses one byte.
  record.resize(2000);
  // The NUL is added as a char because a literal holding it would be read only up to it. The 34
  // bytes fill offsets 117 to 150, and the filler text goes on behind them.
  const std::string field = std::string("C:\\PB\\TXTFILES\\") + '\0' + "D:\\OLD\\TEXT\\FILES\\";
  record.replace(117, field.size(), field);
  return record;
}

std::string EscapeBytes(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\\') {
      text += "\\\\";
    } else if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      // The pair is taken as one, so it causes one line break; a CR without LF falls through to
      // "\x0D".
      text += "\\r\\n\n";
      ++i;
    } else if (byte == '\n') {
      text += "\\n\n";  // a text file's line, JSON's or Prometheus's
    } else if (byte == 0x1B &&
               (bytes.substr(i).starts_with("\x1B[33m") || bytes.substr(i).starts_with("\x1B[1;33m"))) {
      // A chart row starts with its yellow label: on a line of its own,
      // also where the chart itself has no line end.
      if (!text.empty() && text.back() != '\n') text += '\n';
      text += "\\x1B";
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += static_cast<char>(byte);
    } else {
      text += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return text;
}

std::string UnescapeBytes(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') continue;
    // A lone backslash at the very end stands for itself.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      bytes += text[i];
      continue;
    }
    const char kind = text[++i];
    if (kind == 'r') {
      bytes += '\r';
    } else if (kind == 'n') {
      bytes += '\n';
    } else if (kind == 'x' && i + 2 < text.size()) {
      bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      bytes += kind;
    }
  }
  return bytes;
}

namespace {

// The view is applied to both sides before comparing, but an update stores the bytes as they came,
// stamp included.
void ExpectMatch(std::string_view bytes, const std::string& path,
                 const std::function<std::string(std::string)>& view) {
  const std::filesystem::path file = std::filesystem::path(CONNBAR_SOURCE_DIR) / path;
  const char* update = std::getenv("CONNBAR_UPDATE_FIXTURES");
  if (update && std::string(update) == "1") {
    WriteFile(file, EscapeBytes(bytes) + "\n");
    return;
  }
  const std::string expected = view(UnescapeBytes(ReadFile(file)));
  const std::string actual = view(std::string(bytes));
  // bytes now points into actual, which therefore has to stay alive until the end of the function.
  bytes = actual;
  if (expected == bytes) return;
  std::istringstream want(EscapeBytes(expected)), got(EscapeBytes(bytes));
  std::string want_line, got_line;
  for (int line = 1;; ++line) {
    const bool more_want = static_cast<bool>(std::getline(want, want_line));
    const bool more_got = static_cast<bool>(std::getline(got, got_line));
    if (!more_want && !more_got) break;
    // The flags are compared too, since a blank line on one side and no line on the other can both
    // leave an empty string.
    if (want_line != got_line || more_want != more_got) {
      ADD_FAILURE() << path << " differs at line " << line << "\n  expected: " << want_line
                    << "\n  actual:   " << got_line;
      return;
    }
  }
}

std::string WithoutStamp(const std::string& chart) {
  // Day and hour may be padded with a space, as in " 5" and " 9". A chart with no such stamp is
  // left unchanged, so it still differs from a fixture that has one.
  static const std::regex kStamp("generated on [ 0-9]{2} [A-Z][a-z]{2} [0-9]{4} at [ 0-9]{2}:[0-9]{2}");
  return std::regex_replace(chart, kStamp, "generated on DD Mon YYYY at HH:MM");
}

}  // namespace

void ExpectBytesMatchFixture(std::string_view bytes, const std::string& path) {
  ExpectMatch(bytes, path, [](std::string chart) { return chart; });
}

void ExpectBytesMatchFixtureButTheStamp(std::string_view bytes, const std::string& path) {
  ExpectMatch(bytes, path, WithoutStamp);
}

}  // namespace connbar::testing
