#include "app/board_notes.h"

#include <gtest/gtest.h>

#include "app/drive_variables.h"
#include "bbs/config_reader.h"
#include "bbs/connect_log.h"
#include "testing/fake_file_system.h"
#include "testing/test_util.h"

namespace connbar {
namespace {

// The words of a board file that could not be opened, or was empty, as a
// note gives them.
class UnopenedNoteTest : public ::testing::Test {
 protected:
  std::string ConfigNote() {
    BoardPaths paths = MakeBoardPaths("/board", DriveMappings{});
    const BoardFileRead<std::string> config =
        ReadChartDir("/board", paths, files, testing::RecordedPause(files));
    if (config.opening.ok() && config.read.ok()) return "opened and read";
    return UnopenedNote("/board\\CONFIG.PRO", config.opening, paths, files, config.read);
  }
  testing::FakeFileSystem files;
};

TEST_F(UnopenedNoteTest, MissingEmptyOrDirectoryNamesTheFileAndWhy) {
  EXPECT_EQ(ConfigNote(), "/board/config.pro: No such file or directory");
  files.AddFile("/board/config.pro", "");
  EXPECT_EQ(ConfigNote(), "/board/config.pro: an empty file");
  files.entries.erase("/board/config.pro");
  files.AddDirectory("/board/Config.Pro");
  EXPECT_EQ(ConfigNote(), "/board/Config.Pro: not a regular file");
}

TEST_F(UnopenedNoteTest, AnUnmappedDriveSaysWhichVariableToSet) {
  BoardPaths paths = MakeBoardPaths("C:\\PB", DriveMappings{});
  const BoardFileRead<std::int64_t> scan =
      ScanConnectLog("C:\\PB", paths, files, testing::RecordedPause(files), *std::make_unique<CallStats>(),
                     [](auto) { return Status::Ok(); });
  EXPECT_EQ(UnopenedNote("C:\\PB\\BINLOG.PB", scan.opening, paths, files),
            "C:\\PB\\BINLOG.PB: drive C: is not mapped; set CONNBAR_DRIVE_C to its host directory");
  files.AddFile("/mnt/c", "");
  paths =
      MakeBoardPaths("C:\\PB", ReadDriveVariables([](const std::string& name) -> std::optional<std::string> {
                       if (name == "CONNBAR_DRIVE_C") return "/mnt/c";
                       return std::nullopt;
                     }));
  const BoardFileOpening opening = OpenBoardFileAt("C:\\PB\\binlog.pb", paths, files);
  EXPECT_EQ(UnopenedNote("C:\\PB\\BINLOG.PB", opening, paths, files),
            "C:\\PB\\BINLOG.PB: CONNBAR_DRIVE_C=/mnt/c is no directory");
}

TEST(UnreadWordsTest, CutShortShrankOrFailedSaysHowWithTheSizes) {
  using Ending = RecordFileRead::Ending;
  const Status none = Status::Ok();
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
  EXPECT_EQ(ReasonWords(Status::Failure(StatusKind::kNoAccess, "Operation not permitted")),
            "Operation not permitted");
  EXPECT_EQ(ReasonWords(Status::Failure(StatusKind::kNotRegular, "")), "not a regular file");
}

TEST(NoteFileNameTest, TheHostPathAloneWhereTheBoardsNameIsTheSame) {
  EXPECT_EQ(NoteFileName("/srv/pb\\BINLOG.PB", "/srv/pb/binlog.pb"), "/srv/pb/binlog.pb");
  EXPECT_EQ(NoteFileName("C:\\PB\\TXTFILES\\CONNBAR.ASC", "/srv/c/PB/TXTFILES/CONNBAR.ASC"),
            "C:\\PB\\TXTFILES\\CONNBAR.ASC (/srv/c/PB/TXTFILES/CONNBAR.ASC)");
}

}  // namespace
}  // namespace connbar
