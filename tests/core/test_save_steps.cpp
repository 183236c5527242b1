// What only the disk sees: each step of a save in its order (the new file flushed and read back
// before it takes the name, the folder flushed after), the lock on the save itself, and the saves
// that must not happen. The steps are counted by the file system in use, not guessed from files.
#include <gtest/gtest.h>

#include <fstream>

#include "core/save_file.h"
#include "fixture.h"
#include "recording_files.h"
#include "reliability/reliability.h"
#include "ui/autosave.h"
#include "ui/startup.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;
using Steps = std::vector<std::string>;

TEST(SaveSteps, ASaveIsFlushedReadBackAndRenamedThenItsFolderFlushed) {
  TempDir dir;
  const fs::path file = dir.path / "my.dat";
  ASSERT_FALSE(WriteSave(file, DistinctHero(1)));
  RecordingFiles files;
  ASSERT_FALSE(WriteSave(file, DistinctHero(2)));
  const std::string folder = dir.path.filename().string();
  EXPECT_EQ(files.Steps(), (Steps{
                               "create my.dat.tmp-*",
                               "write my.dat.tmp-*",
                               "flush my.dat.tmp-*",
                               "read-back my.dat.tmp-*",
                               "chmod my.dat.tmp-*",  // the old save's mode, kept
                               "close my.dat.tmp-*",
                               // the old save becomes the backup: a second name for it, then renamed
                               "create my.dat.bak.tmp-*",
                               "close my.dat.bak.tmp-*",
                               "remove my.dat.bak.tmp-*",
                               "link my.dat my.dat.bak.tmp-*",
                               "rename my.dat.bak.tmp-* my.dat.bak",
                               "remove my.dat.bak.tmp-*",
                               "rename my.dat.tmp-* my.dat",
                               "flush-folder " + folder,
                           }));
  EXPECT_TRUE(SameRecord(SavedRecord(file), FormatSave(DistinctHero(2))));
}

TEST(SaveSteps, EachStepThatFailsKeepsThePreviousSave) {
  TempDir dir;
  const fs::path file = dir.path / "my.dat";
  ASSERT_FALSE(WriteSave(file, DistinctHero(1)));
  const std::string before = *FileBytes(file);
  for (const char* step : {"create", "write", "flush", "read-back", "chmod", "close", "rename"}) {
    SCOPED_TRACE(step);
    RecordingFiles files;
    files.Fail(step, FileError{FileError::kOther, "Input/output error"}, "my.dat.tmp-");
    auto err = WriteSave(file, DistinctHero(2));
    ASSERT_TRUE(err) << "a failed " << step << " must fail the save";
    EXPECT_TRUE(FileBytes(file) == before);
    EXPECT_TRUE(LeftoverTemporaries(dir.path).empty());
    EXPECT_EQ(files.Count("rename my.dat.tmp-"), std::string(step) == "rename") << "nothing takes the name";
  }
}

// A file system that hands back other bytes than it was given: the old save stays.
TEST(SaveSteps, ASaveThatDoesNotReadBackAsWrittenIsNotPutInPlace) {
  TempDir dir;
  const fs::path file = dir.path / "my.dat";
  ASSERT_FALSE(WriteSave(file, DistinctHero(1)));
  RecordingFiles files;
  files.Fail("read-back", FileError{});
  auto err = WriteSave(file, DistinctHero(2));
  ASSERT_TRUE(err);
  EXPECT_NE(err->Message().find("does not read back"), std::string::npos) << err->Message();
  EXPECT_TRUE(SameRecord(SavedRecord(file), FormatSave(DistinctHero(1))));
}

// ---- the game's saves ---------------------------------------------------------------------------

class GameSaves : public GameTest {
 protected:
  void Start() {
    FormCreate(g, StartOptions{1});
    files.Clear();
  }
  // Saves started by the game (a new file made beside the save).
  int Writes() {
    g.save.writer.Finish();
    return files.Count("create my.dat.tmp-");
  }
  RecordingFiles files;
  const fs::path save = temp.path / "my.dat";
};

TEST_F(GameSaves, TheFirstStartCopiesTheShippedSaveLockedAndNeverOverAnother) {
  FormCreate(g, StartOptions{1});
  const Steps steps = files.Steps();
  auto at = [&](const std::string& step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
  ASSERT_LT(at("read-back my.dat.tmp-*"), static_cast<long>(steps.size())) << "the copy is read back";
  EXPECT_LT(at("lock my.dat.tmp-*"), at("rename-new my.dat.tmp-* my.dat")) << "locked before it has the name";
  EXPECT_EQ(files.Count("rename my.dat.tmp-"), 0) << "a first copy never replaces";
  EXPECT_EQ(files.Count("close my.dat.tmp-"), 0) << "the copy stays open, and locked, while the game plays";
}

TEST_F(GameSaves, ContinueAloneWritesNothing) {
  Start();
  Move("form");  // the pointer over the start panel: a handler runs before play has begun
  Move("Button39");
  Click("Button39");
  EXPECT_EQ(Writes(), 0);
}

TEST_F(GameSaves, TwiceBackOnTheMapWithNothingChangedIsOneWrite) {
  Start();
  Click("Button39");
  for (int round = 0; round < 2; ++round) {
    Click("Button14");       // the shop
    Click("Button15");       // and back
    g.save.writer.Finish();  // each return written before the next, so none is folded into another
  }
  EXPECT_EQ(Writes(), 1);
  EXPECT_TRUE(SameRecord(SavedRecord(save), FormatSave(g.my)));
}

TEST_F(GameSaves, ASliderMovedOnTheMapLeavesTheFileAsItWasUntilTheClose) {
  Start();
  Click("Button39");
  Click("Button14");
  Click("Button15");
  ASSERT_EQ(Writes(), 1);
  const i32 saved = g.my.wait;
  Click("BitBtn3");  // the panel with the reading speed, over the map
  runner.Input({InputEvent::SliderChange, g.form.Id("e_sp_l"), 9});
  ASSERT_NE(g.my.wait, saved);
  Click("BitBtn2");
  EXPECT_EQ(Writes(), 1) << "no safe moment: the player never left the map";
  tmy onDisk;
  ASSERT_FALSE(LoadSave(save, onDisk));
  EXPECT_EQ(onDisk.wait, saved);
  SaveOnClose(g);
  ASSERT_FALSE(LoadSave(save, onDisk));
  EXPECT_EQ(onDisk.wait, g.my.wait);
}

TEST_F(GameSaves, TheRecordLoadedCountsAsWritten) {
  Start();
  Click("Button39");
  g.my.money -= 100;  // the start's gift taken back: the record is the one on disk
  Click("Button14");
  Click("Button15");
  EXPECT_EQ(Writes(), 0) << "nothing new since the load";
}

TEST_F(GameSaves, AFailedSaveAtASafeMomentIsTriedAgainAtTheNextWithNothingChanged) {
  Start();
  Click("Button39");
  files.Fail("rename", FileError{FileError::kOther, "No space left on device"}, "my.dat.tmp-");
  Click("Button14");
  Click("Button15");
  ASSERT_EQ(Writes(), 1);
  EXPECT_FALSE(SameRecord(SavedRecord(save), FormatSave(g.my))) << "the first try failed";
  Click("Button14");
  Click("Button15");
  EXPECT_EQ(Writes(), 2);
  EXPECT_TRUE(SameRecord(SavedRecord(save), FormatSave(g.my)));
}

TEST_F(GameSaves, TheLockIsOnTheSaveItselfThroughALink) {
  const fs::path real = temp.path / "real.dat";
  ASSERT_FALSE(WriteSave(real, DistinctHero(3)));
  fs::create_symlink(real.filename(), save);
  Start();
  files.Clear();
  HeadlessHost otherHost;
  Game other(otherHost, Paths{g.paths.gameDir, real});
  EXPECT_THROW(LoadData(other), StartupError) << "the link's target is the same save";
  EXPECT_EQ(files.Steps(),
            (Steps{"mkdir " + temp.path.filename().string(), "open real.dat", "lock real.dat", "close real.dat"}));
  EXPECT_FALSE(fs::exists(temp.path / "my.dat.lock"));
}

}  // namespace
}  // namespace sora::test
