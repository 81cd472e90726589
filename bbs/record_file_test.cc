#include "bbs/record_file.h"

#include <gtest/gtest.h>

#include "bbs/connect_log.h"
#include "testing/fake_file_system.h"
#include "testing/faulty_file_system.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

using testing::LogRecord;
using testing::LogRecords;

// Reads a log held in memory through the record reader (and the faults
// injected around it, if any): the connect rates of its records, or how
// the reading ended.
Result<std::vector<std::int32_t>> Read(testing::FakeFileSystem& files, const std::string& bytes,
                                       FileSystem* through = nullptr, RecordFileRead* ended = nullptr) {
  files.AddFile("/log", bytes);
  Result<std::unique_ptr<InputFile>> log = (through ? *through : files).OpenInputFile("/log");
  std::vector<std::int32_t> rates;
  const RecordFileRead read = ReadRecordFile(**log, testing::RecordedPause(files), kLogRecordSize,
                                             [&](const unsigned char* records, std::size_t n) {
                                               for (std::size_t i = 0; i < n; ++i)
                                                 rates.push_back(ConnectRateOfRecord(records + i * 200));
                                               return Status::Ok();
                                             });
  if (ended) *ended = read;
  if (read.ending == RecordFileRead::Ending::kFailed) return read.failure;
  if (!read.ok()) return Status::Failure(StatusKind::kIo, "not read whole");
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

// How reading a log that must fail ended.
RecordFileRead ReadFailure(testing::FakeFileSystem& files, const std::string& bytes,
                           FileSystem* through = nullptr) {
  RecordFileRead ended;
  if (Read(files, bytes, through, &ended).ok())
    ADD_FAILURE() << bytes.size() << " bytes read without an error";
  return ended;
}

using Ending = RecordFileRead::Ending;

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

TEST(ReadRecordFileTest, AFileThatEndsInsideARecordIsCutShort) {
  const std::string two = LogRecords({2400, 9600});
  for (const std::string& bytes :
       {two.substr(0, 199), two.substr(0, 399), two + '\0', LogRecord(2400) + std::string(1, '\0')}) {
    testing::FakeFileSystem files;
    RecordFileRead ended;
    EXPECT_FALSE(Read(files, bytes, nullptr, &ended).ok());
    EXPECT_EQ(ended.ending, Ending::kCutShort);
    EXPECT_EQ(ended.size, bytes.size());
    EXPECT_EQ(ended.record_size, kLogRecordSize);
  }
}

// A failed read, look at the size or close gives the system's own kind
// and words.
TEST(ReadRecordFileTest, AFailedReadSizeOrCloseSaysWhy) {
  for (const auto call :
       {testing::FileCall::kRead, testing::FileCall::kSizeNow, testing::FileCall::kBoardClose}) {
    testing::FakeFileSystem files;
    testing::FaultyFileSystem faulty(files);
    files.read_piece = 4096;
    faulty.Fail(call, Status::Failure(StatusKind::kIo, "Input/output error"),
                call == testing::FileCall::kRead ? 5 : 1);
    const RecordFileRead ended =
        ReadFailure(files, LogRecords(std::vector<std::int32_t>(3000, 14400)), &faulty);
    EXPECT_EQ(ended.ending, Ending::kFailed);
    EXPECT_EQ(ended.failure.kind(), StatusKind::kIo);
    EXPECT_EQ(ended.failure.reason(), "Input/output error");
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

TEST(ReadRecordFileTest, ALogThatShrinksWhileItIsReadSaysByHowMuch) {
  const std::string log = LogRecords({2400, 9600, 14400});
  for (const int read : {2, 3}) {
    SCOPED_TRACE(read);
    testing::FakeFileSystem files;
    files.read_piece = 200;
    files.shrink_at_read = read;
    files.shrunk_size = std::size_t{200} * static_cast<std::size_t>(read - 1);
    RecordFileRead ended;
    EXPECT_FALSE(Read(files, log, nullptr, &ended).ok());
    EXPECT_EQ(ended.ending, Ending::kShrank);
    EXPECT_EQ(ended.size, 600u);
    EXPECT_EQ(ended.size_now, files.shrunk_size);
  }
}

// A board that is still writing its last record when the log has been read
// (the size seen partway through its write, the board at a low priority
// not run again on a busy machine with one CPU) is given about a second:
// pauses from 5 ms, doubling, at most 250 ms each.
TEST(ReadRecordFileTest, ARecordStillBeingWrittenAtTheEndIsWaitedForAboutASecond) {
  const std::string call = LogRecord(14400);
  const std::string log = LogRecords({2400, 9600}) + call.substr(0, 8);
  for (const int finished_at : {2, 5, 10}) {
    SCOPED_TRACE(finished_at);
    testing::FakeFileSystem files;
    files.finish_at_look = finished_at;
    files.finished_on_look = call.substr(8);
    EXPECT_EQ(ReadRates(files, log), (std::vector<std::int32_t>{2400, 9600}));
    EXPECT_EQ(files.writer_waits, finished_at - 1);
  }
  testing::FakeFileSystem stays_cut;
  EXPECT_EQ(ReadFailure(stays_cut, log).ending, Ending::kCutShort);
  using std::chrono::milliseconds;
  const std::vector<std::chrono::microseconds> pauses = {
      milliseconds(5),   milliseconds(10),  milliseconds(20),  milliseconds(40), milliseconds(80),
      milliseconds(160), milliseconds(250), milliseconds(250), milliseconds(250)};
  EXPECT_EQ(stays_cut.writer_pauses, pauses);
  std::chrono::microseconds waited{0};
  for (const auto pause : stays_cut.writer_pauses) waited += pause;
  EXPECT_GE(waited, milliseconds(1000));
  EXPECT_LE(waited, milliseconds(1100));
  testing::FakeFileSystem too_late;
  too_late.finish_at_look = 11;
  too_late.finished_on_look = call.substr(8);
  EXPECT_EQ(ReadFailure(too_late, log).ending, Ending::kCutShort);
  // A whole log is looked at once and never waited for.
  testing::FakeFileSystem whole;
  ReadRates(whole, LogRecords({2400}));
  EXPECT_EQ(whole.writer_waits, 0);
}

// A log cut short mid-read and then grown past where it was (rotated and
// written again) is no log that was ever whole: the short read is an error
// even though the size at the end is larger than at the start.
TEST(ReadRecordFileTest, ALogThatShrinksAndGrowsAgainWhileReadShrank) {
  testing::FakeFileSystem files;
  files.read_piece = 200;
  files.shrink_at_read = 2;
  files.shrunk_size = 200;
  files.finish_at_look = 1;
  files.finished_on_look = LogRecords(std::vector<std::int32_t>(10, 2400));
  EXPECT_EQ(ReadFailure(files, LogRecords({2400, 9600, 14400})).ending, Ending::kShrank);
}

}  // namespace
}  // namespace connbar
