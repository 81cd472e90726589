// make_board: writes a sample board for connbar to read: a BINLOG.PB of calls
// with the mix of connect rates a mid-1990s board saw, and a CONFIG.PRO whose
// chart directory field names where the charts go.
//
//   make_board DIR [--calls N] [--chart-dir TEXT] [--seed N] [--rate BPS]
//                  [--until YYYY-MM-DD|today]
//
// With --rate every remote call is at that rate, as on a board behind a
// telnet modem emulator; local logins stay as they are. With --until the
// calls are spread over the half year up to that day, as a board of today
// logs them: more in the evenings, on four nodes, some past midnight. The
// dates and nodes then come from a generator of their own, so each call's
// rate is what the same arguments give without --until.
//
// The same arguments always give the same bytes.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "stats/civil_date.h"

namespace {

constexpr std::size_t kLogRecordSize = 200;
constexpr std::size_t kConfigRecordSize = 2000;
// The field takes bytes 117 to 177 of the record.
constexpr std::size_t kChartDirOffset = 117;
constexpr std::size_t kChartDirFieldSize = 61;

struct RateWeight {
  std::int32_t rate;  // 0: a local login
  // A relative share: the weights add up to 970, so 1500 calls give about 464 at 14400.
  int weight;
};

// 33600 and 31200 are no standard rates of the chart: they count as other rates.
constexpr std::array<RateWeight, 18> kMix = {{
    {14400, 300},
    {28800, 240},
    {9600, 80},
    {2400, 55},
    {33600, 45},
    {16800, 30},
    {19200, 30},
    {21600, 25},
    {24000, 25},
    {26400, 25},
    {0, 30},
    {31200, 25},
    {12000, 20},
    {1200, 12},
    {38400, 10},
    {57600, 6},
    {300, 3},
    {4800, 9},
}};

// Entry 0 is kept for local logins; remote calls draw from the other eleven.
constexpr std::array<std::string_view, 12> kNames = {
    "Joe Sysop",     "Anna Miller", "Peter Brown", "Karin Weiss", "Tom Baker",   "Lisa Grant",
    "Frank Mueller", "Mike Jensen", "Sue Palmer",  "Rolf Berger", "Dave Kramer", "Nina Olsen"};
constexpr std::array<std::string_view, 6> kCities = {"Springfield", "Hamburg", "Utrecht",
                                                     "Leeds",       "Graz",    "Aarhus"};
constexpr std::array<std::string_view, 6> kCountries = {"USA",     "Germany", "Netherlands",
                                                        "England", "Austria", "Denmark"};

void PutText(std::string& record, std::size_t offset, std::size_t size, std::string_view text) {
  // The last byte of the field stays the NUL the record was filled with, so a field of 36 holds at
  // most 35 characters.
  record.replace(offset, std::min(text.size(), size - 1), text.substr(0, size - 1));
}

void PutLittleEndian(std::string& record, std::size_t offset, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) record[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// When a call was: its date (the year less 1900), when it began, and how
// many minutes it lasted, so that it ends then, past midnight too.
struct CallTimes {
  int day, month, years_since_1900, hour, minute, length;
};

// The date, start and end of a record, each second drawn from random.
void PutCallTimes(std::string& record, const CallTimes& call, std::mt19937& random) {
  record[0] = static_cast<char>(call.day);
  record[1] = static_cast<char>(call.month);
  record[2] = static_cast<char>(call.years_since_1900);
  record[3] = static_cast<char>(call.hour);
  record[4] = static_cast<char>(call.minute);
  record[5] = static_cast<char>(random() % 60);
  record[6] = static_cast<char>((call.hour + (call.minute + call.length) / 60) % 24);
  record[7] = static_cast<char>((call.minute + call.length) % 60);
  record[8] = static_cast<char>(random() % 60);
}

std::string LogRecord(std::mt19937& random, long call, long calls, std::int32_t only_rate) {
  std::string record(kLogRecordSize, '\0');
  // The calls run in time order from January 1994 over about four years.
  const int day_number = static_cast<int>(call * 1460 / std::max(calls, 1L));
  const int year = 94 + day_number / 365;
  const int month = 1 + (day_number % 365) / 31 % 12;
  const int day = 1 + (day_number % 365) % 28;
  const int hour = static_cast<int>(random() % 24);
  const int minute = static_cast<int>(random() % 60);
  const int length = 3 + static_cast<int>(random() % 40);
  PutCallTimes(record, {day, month, year, hour, minute, length}, random);

  static std::discrete_distribution<std::size_t> pick_rate(
      kMix.size(), 0.0, static_cast<double>(kMix.size()),
      [](double i) { return kMix[static_cast<std::size_t>(i)].weight; });
  const RateWeight& mix = kMix[pick_rate(random)];
  const std::size_t who = mix.rate == 0 ? 0 : 1 + random() % (kNames.size() - 1);
  PutText(record, 9, 36, kNames[who]);
  PutText(record, 45, 26, kCities[who % kCities.size()]);
  PutText(record, 71, 26, kCountries[who % kCountries.size()]);
  const std::int32_t rate = mix.rate != 0 && only_rate != 0 ? only_rate : mix.rate;
  PutLittleEndian(record, 97, static_cast<std::uint32_t>(rate), 4);
  PutLittleEndian(record, 101, mix.rate == 0 ? 1 : 1 + static_cast<std::uint32_t>(random() % 2), 2);
  return record;
}

// The calls of a board of today over the kSpreadDays up to a day.
constexpr long kSpreadDays = 183;
// Callers by the hour they call: few at night, most in the evening.
constexpr std::array<int, 24> kHourWeights = {6, 4, 2, 1, 1, 1,  1,  2,  3,  4,  5,  6,
                                              7, 7, 7, 8, 9, 11, 14, 17, 19, 18, 14, 10};
constexpr std::array<int, 4> kNodeWeights = {45, 30, 15, 10};

void SpreadRecord(std::string& record, std::mt19937& when, long call, long calls, std::int64_t until_day,
                  bool local) {
  const std::int64_t day_number = until_day - kSpreadDays + 1 + call * kSpreadDays / std::max(calls, 1L);
  const connbar::CivilDate date = connbar::DateOfDay(day_number);
  static std::discrete_distribution<int> pick_hour(kHourWeights.begin(), kHourWeights.end());
  static std::discrete_distribution<int> pick_node(kNodeWeights.begin(), kNodeWeights.end());
  const int hour = pick_hour(when);
  const int minute = static_cast<int>(when() % 60);
  const int length = 2 + static_cast<int>(when() % 75);  // a call at 23:30 runs past midnight
  PutCallTimes(record, {date.day, date.month, date.year - 1900, hour, minute, length}, when);
  PutLittleEndian(record, 101, local ? 1 : 1 + static_cast<std::uint32_t>(pick_node(when)), 2);
}

// A YYYY-MM-DD that names a real day, as a day number.
bool ParseDay(std::string_view text, std::int64_t& day_number) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const int year = std::stoi(std::string(text.substr(0, 4)));
  const int month = std::stoi(std::string(text.substr(5, 2)));
  const int day = std::stoi(std::string(text.substr(8, 2)));
  if (year < 1900 + kSpreadDays / 365 + 1 || year > 2155 || !connbar::IsRealDate(year, month, day))
    return false;
  day_number = connbar::DayNumber({year, month, day});
  return true;
}

// The local date, as the demo's board is made the day it runs.
std::int64_t Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return connbar::DayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

// What the board's 61 bytes cannot hold: too long, or (the board reads
// code page 437, a host names in its own text) a byte outside ASCII.
const char* UnwritableChartDir(std::string_view chart_dir) {
  if (chart_dir.size() > kChartDirFieldSize) return "is longer than CONFIG.PRO's 61 bytes";
  for (const char c : chart_dir) {
    if (static_cast<unsigned char>(c) >= 0x80) return "holds a character outside ASCII";
  }
  return nullptr;
}

std::string ConfigRecord(std::string_view chart_dir) {
  std::string record(kConfigRecordSize, '\0');
  // A text of 61 bytes or more fills the field with no NUL inside it. The replaced and inserted
  // lengths are equal, so the record keeps its size.
  record.replace(kChartDirOffset, std::min(chart_dir.size(), kChartDirFieldSize),
                 chart_dir.substr(0, kChartDirFieldSize));
  return record;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also sees a write that fails late.
  file.close();
  if (!file) std::cerr << "make_board: cannot write " << path << "\n";
  return static_cast<bool>(file);
}

constexpr char kUsage[] =
    "usage: make_board DIR [--calls N] [--chart-dir TEXT] [--seed N] [--rate BPS]\n"
    "                      [--until YYYY-MM-DD|today]\n"
    "Makes DIR, a board's system folder, with a BINLOG.PB of N calls (1500) and a\n"
    "CONFIG.PRO whose chart directory is C:\\<DIR's name>\\TXTFILES\\ unless --chart-dir\n"
    "says otherwise, and that TXTFILES folder: PROBOARD=DIR connbar ALL charts it.\n"
    "--until spreads the calls over the half year up to that day (or today), on\n"
    "four nodes, each call at the rate it has without --until.\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

int MakeBoard(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::cout << kUsage;
      return 0;
    }
  }
  if (argc < 2 || argv[1][0] == '-') return Usage();
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]).lexically_normal();
  const std::string dir = folder.string();
  // The board's drive C: is the folder above DIR, as connbar infers it.
  const std::string name = (folder.has_filename() ? folder : folder.parent_path()).filename().string();
  bool chart_dir_given = false;
  long calls = 1500;
  std::string chart_dir = "C:\\" + name + "\\TXTFILES\\";
  unsigned seed = 1995;
  std::int32_t only_rate = 0;
  std::optional<std::int64_t> until_day;
  for (int i = 2; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[i + 1];
    if (flag == "--calls") {
      calls = std::strtol(value, nullptr, 10);
    } else if (flag == "--chart-dir") {
      chart_dir = value;
      chart_dir_given = true;
    } else if (flag == "--rate") {
      only_rate = static_cast<std::int32_t>(std::strtol(value, nullptr, 10));
    } else if (flag == "--until") {
      std::int64_t day_number = 0;
      if (std::string_view(value) == "today") {
        day_number = Today();
      } else if (!ParseDay(value, day_number)) {
        std::cerr << "make_board: --until " << value << ": name a day as YYYY-MM-DD\n";
        return 2;
      }
      until_day = day_number;
    } else if (flag == "--seed") {
      seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else {
      return Usage();
    }
  }
  if (calls < 0) return Usage();
  if (const char* why = UnwritableChartDir(chart_dir)) {
    std::cerr << "make_board: the chart directory " << chart_dir << " " << why
              << ": the board cannot hold it; name another with --chart-dir\n";
    return 2;
  }
  std::error_code made;
  std::filesystem::create_directories(chart_dir_given ? folder : folder / "TXTFILES", made);
  if (made) {
    std::cerr << "make_board: cannot make " << dir << ": " << made.message() << "\n";
    return 1;
  }

  std::mt19937 random(seed);
  std::mt19937 when(seed ^ 0x5EED0DA7u);
  std::ofstream log(dir + "/BINLOG.PB", std::ios::binary | std::ios::trunc);
  for (long call = 0; call < calls && log; ++call) {
    std::string record = LogRecord(random, call, calls, only_rate);
    if (until_day)
      SpreadRecord(record, when, call, calls, *until_day, record.compare(97, 4, std::string(4, '\0')) == 0);
    log.write(record.data(), static_cast<std::streamsize>(record.size()));
  }
  log.close();
  if (!log) {
    std::cerr << "make_board: cannot write " << dir << "/BINLOG.PB\n";
    return 1;
  }
  return WriteFile(dir + "/CONFIG.PRO", ConfigRecord(chart_dir)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return MakeBoard(argc, argv);
  } catch (const std::exception& failure) {
    std::cerr << "make_board: " << failure.what() << "\n";
    return 1;
  }
}
