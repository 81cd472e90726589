#include "bbs/connect_log.h"

#include <gtest/gtest.h>

#include "bbs/record_file.h"
#include "platform/run_error.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

using testing::LogRecord;
using testing::LogRecords;

enum Expected { kLocal = -1, kOther = -2 };

struct RateCase {
  unsigned char bytes[4];  // the connect rate as it stands in the record
  int expected;            // RateTable index, kLocal or kOther
};

TEST(CountCallsTest, ComparesTheWhole32BitValue) {
  const RateCase cases[] = {
      {{0x00, 0xC2, 0x01, 0x00}, 17},      // 115200
      {{0x00, 0xC2, 0x00, 0x00}, kOther},  // low 16 bits of 115200 only
      {{0x2C, 0x01, 0x00, 0x00}, 0},       // 300
      {{0x2C, 0x01, 0x01, 0x00}, kOther},  // low 16 bits of 300 only
      {{0x2D, 0x01, 0x00, 0x00}, kOther},  // 301
      {{0x40, 0x38, 0x00, 0x00}, 7},       // 14400
      {{0x41, 0x38, 0x00, 0x00}, kOther},  // 14401
      {{0x20, 0x1C, 0x00, 0x00}, 4},       // 7200
      {{0x40, 0x83, 0x00, 0x00}, kOther},  // 33600
      {{0xFF, 0xFF, 0xFF, 0xFF}, kOther},  // -1
      {{0x00, 0x00, 0x00, 0x80}, kOther},  // the most negative value
      {{0x00, 0x00, 0x00, 0x00}, kLocal},
      {{0x00, 0x00, 0x00, 0x01}, kOther},  // 16777216, not 0
  };
  for (const RateCase& c : cases) {
    unsigned char record[kLogRecordSize] = {};
    std::copy(std::begin(c.bytes), std::end(c.bytes), record + kConnectRateOffset);
    CallStats stats;
    CountCalls(ConnectRateOfRecord(record), 1, stats);
    SCOPED_TRACE(::testing::Message() << "rate " << ConnectRateOfRecord(record));
    EXPECT_EQ(stats.LocalCount, c.expected == kLocal ? 1 : 0);
    EXPECT_EQ(stats.OtherCount, c.expected == kOther ? 1 : 0);
    for (int i = 0; i < static_cast<int>(kStandardRates); ++i) {
      EXPECT_EQ(stats.RateCount[i], c.expected == i ? 1 : 0) << RateTable[i].RateText;
    }
  }
}

TEST(CountCallsTest, EveryRateOfTheTableCountsAtItself) {
  CallStats stats;
  for (const RateEntry& entry : RateTable) CountCalls(entry.Rate, 1, stats);
  for (const std::int64_t count : stats.RateCount) EXPECT_EQ(count, 1);
  EXPECT_EQ(stats.OtherCount, 0);
}

// Reads a log held in memory, handed over in pieces of the given size, and
// returns the connect rates of its records.
std::vector<std::int32_t> ReadRates(const std::string& bytes, std::size_t piece = 1 << 20) {
  ByteSource source = testing::MemorySource(bytes, piece);
  std::vector<std::int32_t> rates;
  ReadRecordFile(source, kLogRecordSize, "here", [&](const unsigned char* records, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) rates.push_back(ConnectRateOfRecord(records + i * 200));
  });
  return rates;
}

TEST(ReadRecordFileTest, WholeRecordsInAnyPieces) {
  const std::vector<std::int32_t> rates = {2400, 0, 28800};
  for (const std::size_t piece : {1, 7, 200, 333, 1 << 20}) {
    EXPECT_EQ(ReadRates(LogRecords(rates), piece), rates) << "pieces of " << piece;
  }
  EXPECT_TRUE(ReadRates("").empty());
}

TEST(ReadRecordFileTest, ManyBlocks) {
  std::vector<std::int32_t> rates(5000);
  for (std::size_t i = 0; i < rates.size(); ++i) rates[i] = static_cast<std::int32_t>(i);
  EXPECT_EQ(ReadRates(LogRecords(rates), 4096), rates);
}

TEST(ReadRecordFileTest, AFileThatEndsInsideARecordIsError100) {
  const std::string two = LogRecords({2400, 9600});
  for (const std::string& bytes : {two.substr(0, 199), two.substr(0, 399), two + '\0',
                                   LogRecord(2400) + std::string(1, '\0')}) {
    try {
      ReadRates(bytes);
      ADD_FAILURE() << bytes.size() << " bytes read without an error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, 100);
      EXPECT_EQ(error.where, "here");
    }
  }
}

TEST(ReadRecordFileTest, AFailedReadOrCloseIsError100) {
  const std::string log = LogRecords(std::vector<std::int32_t>(3000, 14400));
  for (const bool fail_close : {false, true}) {
    ByteSource source = testing::MemorySource(log, 4096, fail_close ? 0 : 5, fail_close);
    std::size_t records = 0;
    try {
      ReadRecordFile(source, kLogRecordSize, "ScanConnectLog x",
                     [&](const unsigned char*, std::size_t n) { records += n; });
      ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, 100);
      EXPECT_EQ(error.where, "ScanConnectLog x");
    }
  }
}

TEST(ScanConnectLogTest, CountsEveryRecordOnceAndReportsProgress) {
  testing::TempDir board;
  testing::WriteFile(board / "BINLOG.PB", LogRecords({2400, 2400, 0, 33600, 2400, 9600, 0}));
  CallStats stats;
  std::vector<std::int64_t> progress;
  const PathContext paths = MakePathContext(board.path().string(), [](auto&) { return std::nullopt; });
  const std::int64_t records = ScanConnectLog(board.path().string(), paths, stats,
                                              [&](std::int64_t n) { progress.push_back(n); });
  EXPECT_EQ(records, 7);
  EXPECT_EQ(progress, std::vector<std::int64_t>{7});
  EXPECT_EQ(stats.RateCount[2], 3);
  EXPECT_EQ(stats.RateCount[5], 1);
  EXPECT_EQ(stats.OtherCount, 1);
  EXPECT_EQ(stats.LocalCount, 2);
}

TEST(ScanConnectLogTest, AMissingOrUnreadableLogCountsNothing) {
  testing::TempDir board;
  const PathContext paths = MakePathContext(board.path().string(), [](auto&) { return std::nullopt; });
  CallStats stats;
  int calls = 0;
  EXPECT_EQ(ScanConnectLog(board.path().string(), paths, stats, [&](auto) { ++calls; }), 0);
  std::filesystem::create_directory(board / "binlog.pb");
  EXPECT_EQ(ScanConnectLog(board.path().string(), paths, stats, [&](auto) { ++calls; }), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(stats.LocalCount + stats.OtherCount, 0);
}

}  // namespace
}  // namespace connbar
