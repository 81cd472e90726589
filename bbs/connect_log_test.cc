/*
 * Runs ScanConnectLog on boards held in a fake file system and checks three results: the returned
 * variant, the counts left in CallStats and the record numbers given to the progress callback.
 * ScannedBoard does the whole scan in its constructor, so a test with a readable log builds one
 * and then looks at its members. The tests for a missing, unreadable or cut-short log call
 * ScanConnectLog directly and unpack the failure it returns.
 */
#include "bbs/connect_log.h"

#include <gtest/gtest.h>

#include "testing/fake_file_system.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

using testing::LogRecords;

// The log of a board at /board, scanned as a run scans it.
struct ScannedBoard {
  // The log is stored in capitals while the scan asks for binlog.pb, so each board built here also
  // depends on the lookup that ignores case. The named rates must be in stats before the scan
  // starts, because their counts are filled in as the records are read.
  explicit ScannedBoard(const std::string& log, std::vector<NamedRate> named = {}) {
    files.AddFile("/board/BINLOG.PB", log);
    stats.named_other_rates = std::move(named);
    BoardPaths paths = MakeBoardPaths("/board", DriveMappings{});
    scan = ScanConnectLog("/board", paths, files, testing::RecordedPause(files), stats,
                          [&](std::int64_t records) {
                            progress.push_back(records);
                            return Status::Ok();
                          });
  }
  testing::FakeFileSystem files;
  CallStats stats;
  BoardFileRead<std::int64_t> scan = 0;
  std::vector<std::int64_t> progress;
};

// Negative, so that neither can equal an index into kRateTable: for these cases the loop over the
// slots expects 0 everywhere.
enum Expected : int { kLocal = -1, kOther = -2 };

// The bytes are in file order, lowest first: 00 C2 01 00 is 0x0001C200, which is 115200.
struct RateCase {
  unsigned char bytes[4];  // the connect rate as it stands in the record
  int expected;            // kRateTable index, kLocal or kOther
};

TEST(ScanConnectLogTest, EachRecordCountsOnceComparingTheWhole32BitValue) {
  // Several cases differ from a table rate only in the upper bytes or by one. 2C 01 01 00 is
  // 65836, but its low half is 300, so a comparison of 16 bits would put it in the slot for 300.
  const RateCase cases[] = {
      {{0x00, 0xC2, 0x01, 0x00}, RateIndex(115200)},
      {{0x00, 0xC2, 0x00, 0x00}, kOther},  // low 16 bits of 115200 only
      {{0x2C, 0x01, 0x00, 0x00}, RateIndex(300)},
      {{0x2C, 0x01, 0x01, 0x00}, kOther},  // low 16 bits of 300 only
      {{0x2D, 0x01, 0x00, 0x00}, kOther},  // 301
      {{0x40, 0x38, 0x00, 0x00}, RateIndex(14400)},
      {{0x41, 0x38, 0x00, 0x00}, kOther},  // 14401
      {{0x20, 0x1C, 0x00, 0x00}, RateIndex(7200)},
      {{0x40, 0x83, 0x00, 0x00}, kOther},  // 33600
      {{0xFF, 0xFF, 0xFF, 0xFF}, kOther},  // -1
      {{0xD4, 0xFE, 0xFF, 0xFF}, kOther},  // -300
      {{0x00, 0x00, 0x00, 0x80}, kOther},  // the most negative value
      {{0x00, 0x00, 0x00, 0x00}, kLocal},
      {{0x00, 0x00, 0x00, 0x01}, kOther},  // 16777216, not 0
  };
  for (const RateCase& c : cases) {
    std::string record = testing::LogRecord(0);
    // Written straight over the rate field, so the decoding is tested against literal bytes and
    // not against the helper that builds records.
    std::copy(std::begin(c.bytes), std::end(c.bytes), record.begin() + kConnectRateOffset);
    const ScannedBoard board(record + record);
    SCOPED_TRACE(::testing::Message() << "bytes " << int{c.bytes[0]} << " " << int{c.bytes[1]} << " "
                                      << int{c.bytes[2]} << " " << int{c.bytes[3]});
    EXPECT_EQ(std::get<std::int64_t>(board.scan), 2);
    EXPECT_EQ(board.stats.local_count, c.expected == kLocal ? 2 : 0);
    EXPECT_EQ(board.stats.other_count, c.expected == kOther ? 2 : 0);
    // Looks at every slot, so a call counted in a second place fails as well as one that is
    // missing.
    for (int i = 0; i < static_cast<int>(kStandardRates); ++i) {
      EXPECT_EQ(board.stats.rate_count[i], c.expected == i ? 2 : 0) << kRateTable[i].rate_text;
    }
  }
}

// One call for each table entry. This holds only while the table's rates are distinct and none is
// 0: a repeated rate would leave one slot at 2 and another at 0.
TEST(ScanConnectLogTest, EveryRateOfTheTableCountsAtItself) {
  std::vector<std::int32_t> rates;
  rates.reserve(kRateTable.size());
  for (const RateEntry& entry : kRateTable) rates.push_back(entry.rate);
  const ScannedBoard board(LogRecords(rates));
  for (const std::int64_t count : board.stats.rate_count) EXPECT_EQ(count, 1);
  EXPECT_EQ(board.stats.other_count + board.stats.local_count, 0);
}

TEST(ScanConnectLogTest, CountsAndProgress) {
  const ScannedBoard board(LogRecords({2400, 2400, 0, 33600, 2400, 9600, 0}));
  EXPECT_EQ(std::get<std::int64_t>(board.scan), 7);
  // Seven records are 1400 bytes, which fit in one block, so progress is told once, with the final
  // number.
  EXPECT_EQ(board.progress, std::vector<std::int64_t>{7});
  EXPECT_EQ(board.stats.rate_count[RateIndex(2400)], 3);
  EXPECT_EQ(board.stats.rate_count[RateIndex(9600)], 1);
  EXPECT_EQ(board.stats.other_count, 1);
  EXPECT_EQ(board.stats.local_count, 2);
}

TEST(ScanConnectLogTest, NamedOtherRatesAreCountedAsWellAsAmongTheOthers) {
  const ScannedBoard board(LogRecords({33600, 31200, 33600, 28800, 36000}), {{33600}, {31200}, {9999}});
  // 28800 has a slot of its own, so four of the five calls are others. 36000 is among them without
  // being named, so the named counts add up to 3, not 4.
  EXPECT_EQ(board.stats.other_count, 4);
  EXPECT_EQ(board.stats.named_other_rates[0].count, 2);
  EXPECT_EQ(board.stats.named_other_rates[1].count, 1);
  EXPECT_EQ(board.stats.named_other_rates[2].count, 0);
}

TEST(ScanConnectLogTest, AMissingOrUnreadableLogCountsNothing) {
  for (const auto kind : {testing::FakeFileSystem::Kind::kDirectory, testing::FakeFileSystem::Kind::kPipe}) {
    testing::FakeFileSystem files;
    CallStats stats;
    BoardPaths paths = MakeBoardPaths("/board", DriveMappings{});
    int calls = 0;
    const auto progress = [&](auto) {
      ++calls;
      return Status::Ok();
    };
    const BoardFileRead<std::int64_t> missing =
        ScanConnectLog("/board", paths, files, testing::RecordedPause(files), stats, progress);
    // The failure is a variant inside a variant; std::get throws if the scan succeeded or the log
    // was opened and then failed, which fails the test.
    const auto not_opened = [](const BoardFileRead<std::int64_t>& scan) {
      return std::get<NotOpened>(std::get<BoardFileFailure>(scan));
    };
    EXPECT_EQ(not_opened(missing).failure.kind(), StatusKind::kNotFound);
    EXPECT_EQ(not_opened(missing).host_path, "/board/binlog.pb");
    // Added only after the first scan, so the same path is first absent and then present as
    // something that is not a regular file.
    files.Add("/board/binlog.pb", kind);
    const BoardFileRead<std::int64_t> unreadable =
        ScanConnectLog("/board", paths, files, testing::RecordedPause(files), stats, progress);
    EXPECT_EQ(not_opened(unreadable).failure.kind(), StatusKind::kNotRegular);
    // Covers both scans: the counter is never reset between them.
    EXPECT_EQ(calls, 0);
  }
}

TEST(ScanConnectLogTest, ABrokenLogIsOpenedButNotReadWhole) {
  testing::FakeFileSystem files;
  // 201 bytes: one whole record and one byte of a second. The whole record is counted and reported
  // before the file's end is checked, hence told is 1 although the scan fails.
  files.AddFile("/board/binlog.pb", LogRecords({2400}) + "x");
  CallStats stats;
  BoardPaths paths = MakeBoardPaths("/board", DriveMappings{});
  std::int64_t told = 0;
  const BoardFileRead<std::int64_t> scan =
      ScanConnectLog("/board", paths, files, testing::RecordedPause(files), stats, [&](std::int64_t records) {
        told = records;
        return Status::Ok();
      });
  const NotReadWhole& unread = std::get<NotReadWhole>(std::get<BoardFileFailure>(scan));
  EXPECT_EQ(unread.host_path, "/board/binlog.pb");
  EXPECT_EQ(unread.read.ending, RecordFileRead::Ending::kCutShort);
  EXPECT_EQ(told, 1) << "what was read is still told";
}

}  // namespace
}  // namespace connbar
