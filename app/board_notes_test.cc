/*
 * Pins the exact sentences a sysop sees when a board file gives no value, and which failures stop
 * the run. The fixture's helpers run the real readers over an in-memory file system, then flatten
 * the outcome into one string, so a single comparison covers both the decision and its wording. A
 * test sets up the files first and calls a helper after, often several times with the files
 * changed in between. The remaining tests call the wording functions directly with hand-made
 * values.
 */
#include "app/board_notes.h"

#include <gtest/gtest.h>

#include "app/drive_variables.h"
#include "bbs/config_reader.h"
#include "bbs/connect_log.h"
#include "testing/fake_file_system.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

// What a board file's reading means for the run, as the run words it: the
// note on one that gave no value, or the stop on one broken while read.
template <typename T>
std::string Taken(const BoardFileRead<T>& read, std::string_view title) {
  // The three outcomes stay distinguishable in the string: "read" for a value, a leading "stop"
  // with its number and place for a RunStop, and the bare note otherwise.
  if (std::holds_alternative<T>(read)) return "read";
  const std::variant<std::string, RunStop> unread =
      UnreadBoardFile("ReadIt", title, std::get<BoardFileFailure>(read));
  if (const auto* stop = std::get_if<RunStop>(&unread))
    return "stop " + std::to_string(stop->error_number) + " at " + stop->where + ": " + stop->reason;
  return std::get<std::string>(unread);
}

// Each helper builds its BoardPaths anew, so a call sees the files as they are at that moment and
// nothing resolved by an earlier call carries over.
class UnreadBoardFileTest : public ::testing::Test {
 protected:
  std::string Config() {
    BoardPaths paths = MakeBoardPaths("/board", DriveMappings{});
    return Taken(ReadChartDir("/board", paths, files, testing::RecordedPause(files)), "/board\\CONFIG.PRO");
  }
  std::string Log(const std::string& system_dir, const std::optional<std::string>& drive_c = std::nullopt) {
    BoardPaths paths = MakeBoardPaths(
        system_dir, ReadDriveVariables([&](const std::string& name) -> std::optional<std::string> {
          // Only drive C can be mapped here; every other variable reads as unset, and so does C
          // itself when the test passes no value.
          if (name == "CONNBAR_DRIVE_C") return drive_c;
          return std::nullopt;
        }));
    // The CallStats is a temporary that lives until the whole return expression ends, long enough
    // for the scan that writes to it. The callback accepts whatever it is given, so it never ends
    // the scan with a failure.
    return Taken(ScanConnectLog(system_dir, paths, files, testing::RecordedPause(files),
                                *std::make_unique<CallStats>(), [](auto) { return Status::Ok(); }),
                 system_dir + "\\BINLOG.PB");
  }
  testing::FakeFileSystem files;
};

TEST_F(UnreadBoardFileTest, MissingEmptyOrDirectoryIsANoteNamingTheFileAndWhy) {
  // The title "/board\CONFIG.PRO" and this host path differ only in separator and capitals, so the
  // note shows the host path alone, without brackets.
  EXPECT_EQ(Config(), "/board/config.pro: No such file or directory");
  files.AddFile("/board/config.pro", "");
  EXPECT_EQ(Config(), "/board/config.pro: an empty file");
  // The empty file goes first, so that the directory in other capitals is the only entry left that
  // can answer to the name.
  files.entries.erase("/board/config.pro");
  files.AddDirectory("/board/Config.Pro");
  EXPECT_EQ(Config(), "/board/Config.Pro: not a regular file");
}

TEST_F(UnreadBoardFileTest, OneBrokenWhileReadIsAStopAtItsStage) {
  // One byte more than a whole record of 2000, so the remainder is 1 and the singular "byte" is
  // exercised as well.
  files.AddFile("/board/CONFIG.PRO", std::string(2001, 'x'));
  EXPECT_EQ(Config(),
            "stop 100 at ReadIt /board\\CONFIG.PRO: /board/CONFIG.PRO is 2001 bytes: its last record is cut "
            "short, 1 byte of 2000");
  // An empty log counts as read, unlike the empty CONFIG.PRO above, which gives a note: whether
  // empty is a failure depends on the reader.
  files.AddFile("/board/BINLOG.PB", "");
  EXPECT_EQ(Log("/board"), "read");
}

TEST_F(UnreadBoardFileTest, AnUnmappedDriveSaysWhichVariableToSet) {
  EXPECT_EQ(Log("C:\\PB"),
            "C:\\PB\\BINLOG.PB: drive C: is not mapped; set CONNBAR_DRIVE_C to its host directory");
  EXPECT_EQ(Log("C:\\PB", "/mnt/c"), "C:\\PB\\BINLOG.PB: CONNBAR_DRIVE_C=/mnt/c is no directory");
  // A regular file now stands where the mapping points; the words must stay those of the missing
  // directory.
  files.AddFile("/mnt/c", "");
  EXPECT_EQ(Log("C:\\PB", "/mnt/c"), "C:\\PB\\BINLOG.PB: CONNBAR_DRIVE_C=/mnt/c is no directory");
}

TEST(UnreadWordsTest, CutShortShrankOrFailedSaysHowWithTheSizes) {
  using Ending = RecordFileRead::Ending;
  const Status none = Status::Ok();
  // The fields of read are, in order, the ending, the failure, the size at first, the size now if
  // known, and the record size. The two cut-short rows lie on either side of one record, and the
  // two shrunken ones differ only in whether the new size is known.
  const struct {
    RecordFileRead read;
    const char* words;
  } cases[] = {
      {{Ending::kCutShort, none, 1999, std::nullopt, 2000},
       "/board/CONFIG.PRO is 1999 bytes: its last record is cut short, 1999 bytes of 2000"},
      {{Ending::kCutShort, none, 2001, std::nullopt, 2000},
       "/board/CONFIG.PRO is 2001 bytes: its last record is cut short, 1 byte of 2000"},
      {{Ending::kShrank, none, 600, 400, 200},
       "/board/CONFIG.PRO shrank from 600 bytes to 400 bytes while it was read"},
      {{Ending::kShrank, none, 600, std::nullopt, 200},
       "/board/CONFIG.PRO shrank from 600 bytes while it was read"},
      {{Ending::kFailed, Status::Failure(StatusKind::kIo, "Input/output error"), 600, std::nullopt, 200},
       "/board/CONFIG.PRO: Input/output error"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnreadWords("/board/CONFIG.PRO", c.read), c.words);
}

// A host that gives no words for a kind (Windows, for a missing file or
// a refusal) is worded as a POSIX host words it; the system's own words
// are kept where it gives them.
TEST(ReasonWordsTest, TheSystemsWordsElseOneWordingOfTheKind) {
  EXPECT_EQ(ReasonWords(Status::Failure(StatusKind::kNotFound, "")), "No such file or directory");
  EXPECT_EQ(ReasonWords(Status::Failure(StatusKind::kNoAccess, "")), "Permission denied");
  // Same kind as the line before but with a reason given, which must come through unchanged.
  EXPECT_EQ(ReasonWords(Status::Failure(StatusKind::kNoAccess, "Operation not permitted")),
            "Operation not permitted");
  EXPECT_EQ(ReasonWords(Status::Failure(StatusKind::kNotRegular, "")), "not a regular file");
}

TEST(NoteFileNameTest, TheHostPathAloneWhereTheBoardsNameIsTheSame) {
  // The result keeps the host's lower-case spelling, since that is the name a shell on the host
  // would find.
  EXPECT_EQ(NoteFileName("/srv/pb\\BINLOG.PB", "/srv/pb/binlog.pb"), "/srv/pb/binlog.pb");
  // The drive prefix "C:" stands for "/srv/c", so the names have 26 and 30 characters and cannot
  // match, although everything after the prefix agrees.
  EXPECT_EQ(NoteFileName("C:\\PB\\TXTFILES\\CONNBAR.ASC", "/srv/c/PB/TXTFILES/CONNBAR.ASC"),
            "C:\\PB\\TXTFILES\\CONNBAR.ASC (/srv/c/PB/TXTFILES/CONNBAR.ASC)");
}

}  // namespace
}  // namespace connbar
