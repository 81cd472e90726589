// The run as it writes: the clock, a failure that stops it with its
// number, charts whole old or whole new, kept bulletins and List labels.

#include "app/run.h"

#include <gtest/gtest.h>

#include "testing/in_memory_run.h"

namespace connbar {
namespace {

using testing::InMemoryRun;
using testing::LogRecords;

// A clock that cannot be read (a 32-bit time past 2038) never dates a
// chart 1969: no bulletin is replaced, the note names the clock's failure,
// and the summary is shown all the same.
TEST_F(InMemoryRun, AClockThatCannotBeReadReplacesNoBulletin) {
  WriteBoard(LogRecords({2400}));
  files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
  clock = Status::Failure(StatusKind::kIo, "Value too large for defined data type");
  EXPECT_EQ(Run({"ALL"}), 1);
  EXPECT_EQ(error_lines,
            std::vector<std::string>{"connbar: the clock cannot be read or turned into a date (Value "
                                     "too large for defined data type); no chart written, the "
                                     "bulletins stay as they were"});
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"), "old ascii");
  EXPECT_FALSE(files.entries.contains("/board/TXT/CONNBAR.ANS"));
  EXPECT_FALSE(files.Logged("create "));
  EXPECT_NE(console.log.find("Total"), std::string::npos) << "the summary is shown";
}

// The clock is read once a run: after the log without report options, as
// always; with one, first, so that the window and every stamp share it. A
// clock not read with options replaces nothing either.
TEST_F(InMemoryRun, TheClockIsReadOnceAndFirstOnlyWithReportOptions) {
  WriteBoard(LogRecords({2400}));
  ASSERT_EQ(Run({"ALL"}), 0);
  EXPECT_EQ(clock_read_after, std::vector<std::size_t>{2}) << "after CONFIG.PRO and BINLOG.PB were opened";
  clock_read_after.clear();
  files.log.clear();
  ASSERT_EQ(Run({"ALL", "--days", "7"}), 0);
  EXPECT_EQ(clock_read_after, std::vector<std::size_t>{0}) << "before anything was opened";
  clock_read_after.clear();
  files.log.clear();
  clock = Status::Failure(StatusKind::kIo, "Value too large for defined data type");
  EXPECT_EQ(Run({"ALL", "--by-hour", "--json", "/board/run.json"}), 1);
  EXPECT_EQ(clock_read_after, std::vector<std::size_t>{0});
  EXPECT_FALSE(files.Logged("create "));
  EXPECT_FALSE(files.entries.contains("/board/run.json"));
}

// Every end comes back from the run as its exit code, with the notes
// gathered before it.
TEST_F(InMemoryRun, AnyFailureEndsWithItsNumberAndTheNotesSoFar) {
  WriteBoard(LogRecords({2400}));
  const struct {
    std::exception_ptr failure;
    int exit_code;
    std::string line;
  } cases[] = {
      {std::make_exception_ptr(std::bad_alloc()), 203, "Runtime error 203 at memory allocation."},
      {std::make_exception_ptr(std::runtime_error("a broken invariant")), 217,
       "Runtime error 217 at a broken invariant."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exit_code);
    testing::RecordingConsole failing(true, 30);
    failing.failure = c.failure;
    error_lines.clear();
    EXPECT_EQ(Run({"FOUND", "x"}, failing), c.exit_code);
    EXPECT_EQ(error_lines, (std::vector<std::string>{"connbar: ignored after FOUND: x", c.line}));
    EXPECT_TRUE(failing.log.ends_with("[abandon]"));
  }
}

// Where a failing console or disk stops the run, each chart is the old one
// or, once it was put in place, the whole new one: never a part.
TEST_F(InMemoryRun, AStoppedRunLeavesEveryChartWholeOldOrWholeNew) {
  WriteBoard(LogRecords({2400, 9600}));
  ASSERT_EQ(Run({"FOUND"}), 0);
  const std::string new_ascii = files.Bytes("/board/TXT/CONNBAR.ASC");
  const std::string new_ansi = files.Bytes("/board/TXT/CONNBAR.ANS");
  const int console_calls = console.calls;
  for (int fail_call = 1; fail_call <= console_calls; ++fail_call) {
    SCOPED_TRACE(::testing::Message() << "console call " << fail_call << " fails");
    files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
    files.AddFile("/board/TXT/CONNBAR.ANS", "old ansi");
    files.log.clear();
    error_lines.clear();
    testing::RecordingConsole failing(true, fail_call);
    // Nothing is made once the console has failed: the run stops at the
    // end of the stage it failed in.
    faulty.before = [&](testing::FileCall call, int) {
      if (call == testing::FileCall::kCreate) {
        EXPECT_TRUE(failing.status().ok()) << "a chart made after stdout died";
      }
    };
    EXPECT_EQ(Run({"FOUND"}, failing), 160);
    EXPECT_EQ(error_lines, (std::vector<std::string>{"Runtime error 160 at console output.",
                                                     "connbar: standard output: Broken pipe"}));
    const auto committed = [&](const std::string& path) { return files.Logged("rename ", " " + path); };
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"),
              committed("/board/TXT/CONNBAR.ASC") ? new_ascii : "old ascii");
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ANS"),
              committed("/board/TXT/CONNBAR.ANS") ? new_ansi : "old ansi");
  }
  faulty.before = nullptr;
  // A write that fails stops the run at that chart; the one before it
  // stays replaced.
  const struct {
    int fail_write;
    std::vector<std::string> lines;
    std::string ascii_after;
  } failed_writes[] = {
      {1,
       {"Runtime error 101 at WriteAsciiChart /board/TXT/CONNBAR.ASC.",
        "connbar: /board/TXT/CONNBAR.ASC: Input/output error; the old bulletin is kept"},
       "old ascii"},
      {2,
       {"Runtime error 101 at WriteAnsiChart /board/TXT/CONNBAR.ANS.",
        "connbar: /board/TXT/CONNBAR.ANS: Input/output error; the old bulletin is kept"},
       new_ascii},
  };
  for (const auto& c : failed_writes) {
    SCOPED_TRACE(c.fail_write);
    files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
    files.AddFile("/board/TXT/CONNBAR.ANS", "old ansi");
    faulty.Fail(testing::FileCall::kWrite, Status::Failure(StatusKind::kIo, "Input/output error"),
                c.fail_write, c.fail_write);
    error_lines.clear();
    EXPECT_EQ(Run({"FOUND"}), 101);
    EXPECT_EQ(error_lines, c.lines);
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"), c.ascii_after);
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ANS"), "old ansi");
  }
}

// A replace that fails stops the run with error 101, as a failed write
// does; only one refused for want of a right (a sticky folder) keeps the
// bulletin and goes on. A file system gone read-only is a disk in
// trouble, not a protection.
TEST_F(InMemoryRun, ARenameRefusedKeepsTheBulletinAndOneOnAReadOnlyFileSystemIsError101) {
  const struct {
    Status failure;
    int exit_code;
    std::vector<std::string> lines;
  } cases[] = {
      {Status::Failure(StatusKind::kReadOnlyFs, "Read-only file system"),
       101,
       {"Runtime error 101 at WriteAsciiChart /board/TXT/CONNBAR.ASC.",
        "connbar: /board/TXT/CONNBAR.ASC: Read-only file system; the old bulletin is kept"}},
      {Status::Failure(StatusKind::kNoAccess, "Operation not permitted"),
       1,
       {"connbar: cannot write /board/TXT/CONNBAR.ASC: replacing it was refused (Operation not permitted); "
        "the old bulletin is kept"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure.reason());
    WriteBoard(LogRecords({2400}));
    files.AddFile("/board/TXT/CONNBAR.ASC", "old ascii");
    faulty.Fail(testing::FileCall::kRename, c.failure, 1, 1);
    error_lines.clear();
    EXPECT_EQ(Run({"ALL"}), c.exit_code);
    EXPECT_EQ(error_lines, c.lines);
    EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC"), "old ascii");
    EXPECT_EQ(files.entries.contains("/board/TXT/CONNBAR.ANS"), c.exit_code == 1);
  }
}

TEST_F(InMemoryRun, AListLabelCarriesNoControlByteIntoTheBulletins) {
  WriteBoard(LogRecords({2400}));
  ASSERT_EQ(Run({"2400", "\x1B[2J\x9B"}), 0);
  for (const char* chart : {"/board/TXT/CONNBAR.ASC", "/board/TXT/CONNBAR.ANS"}) {
    const std::string bytes = files.Bytes(chart);
    EXPECT_NE(bytes.find(" [2J "), std::string::npos) << chart;
    EXPECT_EQ(bytes.find("\x1B[2J\x9B"), std::string::npos) << chart;
    EXPECT_EQ(bytes.find('\x9B'), std::string::npos) << chart;
  }
  EXPECT_EQ(files.Bytes("/board/TXT/CONNBAR.ASC").find('\x1B'), std::string::npos);
}

}  // namespace
}  // namespace connbar
