#include "bbs/record_file.h"

#include <gtest/gtest.h>

#include "base/exit_codes.h"
#include "bbs/connect_log.h"
#include "testing/fake_file_system.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

using testing::LogRecord;
using testing::LogRecords;

// Reads a log held in memory through the record reader: the connect rates
// of its records, or the failure.
Result<std::vector<std::int32_t>> Read(testing::FakeFileSystem& files, const std::string& bytes) {
  files.AddFile("/log", bytes);
  Result<std::unique_ptr<BoardFile>> log = files.OpenBoardFile("/log");
  std::vector<std::int32_t> rates;
  const Status read = ReadRecordFile(**log, kLogRecordSize, {"here", "/log"},
                                     [&](const unsigned char* records, std::size_t n) {
                                       for (std::size_t i = 0; i < n; ++i)
                                         rates.push_back(ConnectRateOfRecord(records + i * 200));
                                       return Status::Ok();
                                     });
  if (!read.ok()) return read;
  return rates;
}

std::vector<std::int32_t> ReadRates(testing::FakeFileSystem& files, const std::string& bytes) {
  const Result<std::vector<std::int32_t>> read = Read(files, bytes);
  if (!read.ok()) {
    ADD_FAILURE() << "failed: " << read.reason();
    return {};
  }
  return *read;
}

std::vector<std::int32_t> ReadRates(const std::string& bytes, std::size_t piece = 1 << 20) {
  testing::FakeFileSystem files;
  files.read_piece = piece;
  return ReadRates(files, bytes);
}

// The failure of reading a log that must fail: error 100 at "here".
Status ReadFailure(testing::FakeFileSystem& files, const std::string& bytes) {
  const Result<std::vector<std::int32_t>> read = Read(files, bytes);
  if (read.ok()) {
    ADD_FAILURE() << bytes.size() << " bytes read without an error";
    return Status::Ok();
  }
  EXPECT_EQ(read.status().error_number(), kDiskReadError);
  EXPECT_EQ(read.status().where(), "here");
  return read.status();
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
  for (const std::string& bytes :
       {two.substr(0, 199), two.substr(0, 399), two + '\0', LogRecord(2400) + std::string(1, '\0')}) {
    testing::FakeFileSystem files;
    const Status failure = ReadFailure(files, bytes);
    EXPECT_EQ(failure.kind(), StatusKind::kCutShort);
    EXPECT_TRUE(failure.reason().starts_with("/log is " + std::to_string(bytes.size()) +
                                             " bytes: its last record is cut short, "))
        << failure.reason();
  }
}

TEST(ReadRecordFileTest, AFailedReadOrCloseIsError100) {
  for (const bool fail_close : {false, true}) {
    testing::FakeFileSystem files;
    files.read_piece = 4096;
    files.fail_read = fail_close ? 0 : 5;
    files.fail_board_close = fail_close;
    EXPECT_EQ(ReadFailure(files, LogRecords(std::vector<std::int32_t>(3000, 14400))).kind(), StatusKind::kIo);
  }
}

TEST(ReadRecordFileTest, TheFileIsReadAsItStoodWhenOpened) {
  // The board logs a call at every read: none of them is read, none ends
  // the file inside a record, and the file still ends where it did.
  testing::FakeFileSystem files;
  files.read_piece = 333;
  files.appended_on_read = LogRecord(33600).substr(0, 150);
  const std::vector<std::int32_t> rates(2000, 9600);
  EXPECT_EQ(ReadRates(files, LogRecords(rates)), rates);
  EXPECT_GT(files.Bytes("/log").size(), rates.size() * 200);
}

TEST(ReadRecordFileTest, ALastRecordStillBeingAppendedCountsNotButBreaksNothing) {
  // The size at open ends 50 bytes into the record of a call the board is
  // logging; it has written the rest by the time the file is looked at again.
  testing::FakeFileSystem files;
  const std::string call = LogRecord(14400);
  files.appended_on_read = call.substr(50);
  EXPECT_EQ(ReadRates(files, LogRecords({2400, 9600}) + call.substr(0, 50)),
            (std::vector<std::int32_t>{2400, 9600}));
}

TEST(ReadRecordFileTest, ALogThatShrinksWhileItIsReadIsError100) {
  const std::string log = LogRecords({2400, 9600, 14400});
  for (const int read : {2, 3}) {
    SCOPED_TRACE(read);
    testing::FakeFileSystem files;
    files.read_piece = 200;
    files.shrink_at_read = read;
    files.shrunk_size = std::size_t{200} * static_cast<std::size_t>(read - 1);
    const Status failure = ReadFailure(files, log);
    EXPECT_EQ(failure.kind(), StatusKind::kShrank);
    EXPECT_EQ(failure.reason(), "/log shrank from 600 bytes to " + std::to_string(files.shrunk_size) +
                                    " bytes while it was read");
  }
}

// A board that is still writing its last record when the log has been read
// (the size seen partway through its write, the board not yet run again on
// a machine with one CPU) is given a moment: a few looks at the size.
TEST(ReadRecordFileTest, ARecordStillBeingWrittenAtTheEndIsWaitedForABoundedTime) {
  const std::string call = LogRecord(14400);
  const std::string log = LogRecords({2400, 9600}) + call.substr(0, 8);
  for (const int finished_at : {2, 5, 20}) {
    SCOPED_TRACE(finished_at);
    testing::FakeFileSystem files;
    files.finish_at_look = finished_at;
    files.finished_on_look = call.substr(8);
    EXPECT_EQ(ReadRates(files, log), (std::vector<std::int32_t>{2400, 9600}));
    EXPECT_EQ(files.writer_waits, finished_at - 1);
    // Each pause long enough for a board that has to wait for the CPU.
    for (const auto pause : files.writer_pauses) EXPECT_EQ(pause, std::chrono::milliseconds(5));
  }
  testing::FakeFileSystem stays_cut;
  EXPECT_EQ(ReadFailure(stays_cut, log).kind(), StatusKind::kCutShort);
  EXPECT_EQ(stays_cut.writer_waits, 19);
  testing::FakeFileSystem too_late;
  too_late.finish_at_look = 21;
  too_late.finished_on_look = call.substr(8);
  EXPECT_EQ(ReadFailure(too_late, log).kind(), StatusKind::kCutShort);
  // A whole log is looked at once and never waited for.
  testing::FakeFileSystem whole;
  ReadRates(whole, LogRecords({2400}));
  EXPECT_EQ(whole.writer_waits, 0);
}

// A log cut short mid-read and then grown past where it was (rotated and
// written again) is no log that was ever whole: the short read is an error
// even though the size at the end is larger than at the start.
TEST(ReadRecordFileTest, ALogThatShrinksAndGrowsAgainWhileReadIsError100) {
  testing::FakeFileSystem files;
  files.read_piece = 200;
  files.shrink_at_read = 2;
  files.shrunk_size = 200;
  files.finish_at_look = 1;
  files.finished_on_look = LogRecords(std::vector<std::int32_t>(10, 2400));
  EXPECT_EQ(ReadFailure(files, LogRecords({2400, 9600, 14400})).kind(), StatusKind::kShrank);
}

// A failed read or close is told in the system's own words.
TEST(ReadRecordFileTest, AFailedReadSaysWhy) {
  testing::FakeFileSystem files;
  files.fail_read = 1;
  files.failure_reason = "Input/output error";
  EXPECT_EQ(ReadFailure(files, LogRecords({2400})).reason(), "/log: Input/output error");
}

}  // namespace
}  // namespace connbar
