#include "bbs/record_file.h"

#include <gtest/gtest.h>

#include "base/run_error.h"
#include "bbs/connect_log.h"
#include "testing/fake_file_system.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

using testing::LogRecord;
using testing::LogRecords;

// Reads a log held in memory through the record reader and returns the
// connect rates of its records.
std::vector<std::int32_t> ReadRates(testing::FakeFileSystem& files, const std::string& bytes) {
  files.AddFile("/log", bytes);
  Opened<BoardFile> log = files.OpenBoardFile("/log");
  std::vector<std::int32_t> rates;
  ReadRecordFile(*log.file, kLogRecordSize, {"here", "/log"}, [&](const unsigned char* records, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) rates.push_back(ConnectRateOfRecord(records + i * 200));
  });
  return rates;
}

std::vector<std::int32_t> ReadRates(const std::string& bytes, std::size_t piece = 1 << 20) {
  testing::FakeFileSystem files;
  files.read_piece = piece;
  return ReadRates(files, bytes);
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
      EXPECT_EQ(error.number(), 100);
      EXPECT_EQ(error.where(), "here");
      EXPECT_TRUE(error.detail().starts_with("/log is " + std::to_string(bytes.size()) +
                                             " bytes: its last record is cut short, "))
          << error.detail();
    }
  }
}

TEST(ReadRecordFileTest, AFailedReadOrCloseIsError100) {
  for (const bool fail_close : {false, true}) {
    testing::FakeFileSystem files;
    files.read_piece = 4096;
    files.fail_read = fail_close ? 0 : 5;
    files.fail_board_close = fail_close;
    try {
      ReadRates(files, LogRecords(std::vector<std::int32_t>(3000, 14400)));
      ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), 100);
      EXPECT_EQ(error.where(), "here");
    }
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
    files.shrunk_size = 200 * (read - 1);
    try {
      ReadRates(files, log);
      ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), 100);
      EXPECT_EQ(error.detail(), "/log shrank from 600 bytes to " + std::to_string(files.shrunk_size) +
                                    " bytes while it was read");
    }
  }
}

// The scan that only counts, through a fake file mapped in windows at
// multiples of alignment (0: read in blocks).
std::vector<std::int32_t> ScanRates(testing::FakeFileSystem& files, const std::string& bytes,
                                    std::vector<std::uint64_t>* progress = nullptr) {
  files.AddFile("/log", bytes);
  Opened<BoardFile> log = files.OpenBoardFile("/log");
  std::vector<std::int32_t> rates;
  const RecordCounter collect = [](void* context, const unsigned char* records, std::size_t n) {
    auto& into = *static_cast<std::vector<std::int32_t>*>(context);
    for (std::size_t i = 0; i < n; ++i) into.push_back(ConnectRateOfRecord(records + i * 200));
  };
  ScanRecordFile(*log.file, kLogRecordSize, {"here", "/log"}, collect, &rates,
                 [&](std::uint64_t records) {
                   if (progress) progress->push_back(records);
                 });
  return rates;
}

TEST(ScanRecordFileTest, MappedInWindowsOrReadInBlocksTheSameRecords) {
  std::vector<std::int32_t> rates(12000);
  for (std::size_t i = 0; i < rates.size(); ++i) rates[i] = static_cast<std::int32_t>(i);
  for (const std::size_t alignment : {0, 4096, 65536}) {
    SCOPED_TRACE(alignment);
    testing::FakeFileSystem files;
    files.map_alignment = alignment;
    files.read_piece = 4096;
    std::vector<std::uint64_t> progress;
    EXPECT_EQ(ScanRates(files, LogRecords(rates), &progress), rates);
    EXPECT_EQ(progress.back(), 12000u);
    EXPECT_EQ(files.maps > 0, alignment != 0);
    // Windows start at multiples of the alignment and hold whole records.
    if (alignment == 4096) {
      EXPECT_EQ(progress.front(), 5120u);  // 1,024,000 bytes
    }
  }
}

// A log truncated or rotated while it is mapped: whichever window finds
// the file shorter than at open, the scan is error 100, never a count.
TEST(ScanRecordFileTest, ALogCutShortUnderItsMapIsError100) {
  const std::string log = LogRecords(std::vector<std::int32_t>(12000, 9600));
  for (int window = 1; window <= 3; ++window) {
    for (const std::size_t cut_to : {0, 1000, 1'500'000}) {
      SCOPED_TRACE(::testing::Message() << "window " << window << ", cut to " << cut_to);
      testing::FakeFileSystem files;
      files.map_alignment = 4096;
      files.shrink_at_map = window;
      files.shrunk_size = cut_to;
      try {
        ScanRates(files, log);
        ADD_FAILURE() << "counted a log cut short";
      } catch (const RunError& error) {
        EXPECT_EQ(error.number(), 100);
        EXPECT_EQ(error.detail(), "/log shrank from 2400000 bytes to " + std::to_string(cut_to) +
                                      " bytes while it was read");
      }
    }
  }
}

TEST(ScanRecordFileTest, AMappedLogKeepsTheRulesOfARecordFile) {
  testing::FakeFileSystem files;
  files.map_alignment = 4096;
  const std::string call = LogRecord(14400);
  files.appended_on_read = call.substr(50);
  EXPECT_EQ(ScanRates(files, LogRecords({2400, 9600}) + call.substr(0, 50)),
            (std::vector<std::int32_t>{2400, 9600}));
  testing::FakeFileSystem broken;
  broken.map_alignment = 4096;
  EXPECT_THROW(ScanRates(broken, LogRecords({2400}) + "x"), RunError);
  EXPECT_TRUE(ScanRates(broken, "").empty());
}

}  // namespace
}  // namespace connbar
