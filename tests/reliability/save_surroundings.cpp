// Hostile surroundings of the save itself: the umask, folders other users may write in, links of
// someone else's, every way two games could end up on one save, a save that is short or empty,
// names at the file system's limits. Each case counts in the tally scripts/reliability prints.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "core/safe_file.h"
#include "fixture.h"
#include "recording_files.h"
#include "reliability/hostile.h"
#include "reliability/reliability.h"
#include "ui/startup.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class HostileSaves : public GameTest {
 protected:
  HostileSaves() { g.paths = Paths{SORA_TEST_GAME_DIR, save}; }
  std::optional<std::string> Load() { return LoadOrWhy(g); }
  std::vector<std::string> Errors() const { return Lines("error"); }
  // A second game on a save: the reason it did not start, or nullopt when it did.
  std::optional<std::string> SecondGame(const fs::path& file) {
    HeadlessHost otherHost;
    Game other(otherHost, Paths{g.paths.gameDir, file});
    ++TheTally().cases;
    try {
      LoadData(other);
    } catch (const StartupError& e) {
      return std::string(e.what());
    }
    ++TheTally().lost;  // two games on one save: the last close wins
    return std::nullopt;
  }

  const fs::path saves = temp.path / "saves";
  const fs::path save = saves / "my.dat";
  const fs::path backup = saves / "my.dat.bak";
  const tmy hero = DistinctHero(41), older = DistinctHero(42);
};

// ---- the umask and the folders ------------------------------------------------------------------

TEST_F(HostileSaves, NewFilesAndFoldersFollowTheUmaskAndAnOldSaveKeepsItsMode) {
  struct Case {
    mode_t umask;
    bool plays;  // false: the folder it makes is one everybody may write in, and it says so
  };
  const Case cases[] = {{000, false}, {002, true}, {022, true}, {027, true}, {077, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("umask " + std::to_string(c.umask));
    fs::remove_all(saves);
    const int status = InChild([&] {
      ::umask(c.umask);
      const auto refused = Load();
      if (ModeOf(saves) != (0777 & ~c.umask)) return 1;
      if (!c.plays) return refused && refused->find("chmod go-w") != std::string::npos ? 0 : 2;
      if (refused) return 3;
      if (ModeOf(save) != (0666 & ~c.umask)) return 4;
      ::chmod(save.c_str(), 0640);
      g.my = hero;
      SaveOnClose(g);
      return ModeOf(save) == 0640 && !g.save.lastFailed ? 0 : 5;
    });
    EXPECT_EQ(status, 0) << "1: the folder's mode; 2: it played in a folder anyone may write; 3: it did not start; "
                            "4: the new save's mode; 5: the old save's mode was not kept";
  }
}

TEST_F(HostileSaves, AFolderOtherUsersMayWriteInIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    mode_t mode;
    bool plays;
  };
  // The player's own group may write (a private group, as Debian gives every user); a sticky
  // folder of the player's lets nobody else rename or remove the save.
  const Case cases[] = {{0700, true}, {0775, true}, {01777, true}, {0777, false}, {0757, false}, {0703, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("folder mode " + std::to_string(c.mode));
    ++TheTally().cases;
    fs::remove_all(saves);
    fs::create_directories(saves);
    ASSERT_FALSE(WriteSave(save, older));
    ::chmod(saves.c_str(), c.mode);
    host.ClearTranscript();
    g.my = tmy{};
    const auto refused = Load();
    EXPECT_EQ(!refused, c.plays) << refused.value_or("it played");
    if (!c.plays) {
      ASSERT_EQ(Errors().size(), 1u);
      EXPECT_NE(Errors()[0].find("ほかの人も書きこめる"), std::string::npos) << Errors()[0];
      // And no write goes there later either, should the folder change under the game.
      EXPECT_TRUE(WriteSave(save, hero));
      EXPECT_TRUE(SameRecord(SavedRecord(save), FormatSave(older)));
    }
    g.save.lock.Release();
  }
}

TEST_F(HostileSaves, ALinkOfAnotherUsersIsNeverFollowed) {
  if (getuid() != 0) GTEST_SKIP() << "giving a link to another user needs the superuser";
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "no user nobody";
  ++TheTally().cases;
  fs::create_directories(saves);
  const Bystander victim(temp.path / "notes.txt", "the player's notes\n");
  fs::create_symlink(victim.file, save);
  ASSERT_EQ(::lchown(save.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_TRUE(Load());
  EXPECT_TRUE(WriteSave(save, hero));
  EXPECT_TRUE(victim.Intact());
}

// ---- one game a save ----------------------------------------------------------------------------

TEST_F(HostileSaves, EveryWayToASecondGameOnTheSameSaveIsRefused) {
  struct Case {
    const char* what;
    std::function<fs::path()> second;  // made while the first game plays; the name the second plays
  };
  const Case cases[] = {
      {"the same name", [&] { return save; }},
      {"a second hard link", [&] { return fs::create_hard_link(save, saves / "other.dat"), saves / "other.dat"; }},
      {"a link to the save", [&] { return fs::create_symlink(save, temp.path / "link.dat"), temp.path / "link.dat"; }},
      {"a lock file that is a folder", [&] { return fs::create_directory(saves / "my.dat.lock"), save; }},
      {"a lock file that is a FIFO", [&] { return ::mkfifo((saves / "my.dat.lock").c_str(), 0600), save; }},
      {"a lock file that is a link to nothing",
       [&] { return fs::create_symlink(temp.path / "planted", saves / "my.dat.lock"), save; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(saves);
    fs::remove_all(temp.path / "link.dat");
    fs::create_directories(saves);
    ASSERT_FALSE(WriteSave(save, older));
    ASSERT_FALSE(Load());
    const fs::path second = c.second();
    const int status = InChild([&] {
      auto why = SecondGame(second);
      return why && why->find("already playing") != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "-1: it hung; 1: the second game played";
    // Still after the first save, which puts a new file at the name.
    g.my = hero;
    ASSERT_FALSE(SaveHero(g));
    EXPECT_EQ(InChild([&] { return SecondGame(second) ? 0 : 1; }), 0)
        << "the second game played once the first had saved";
    EXPECT_FALSE(fs::exists(temp.path / "planted")) << "a link's target was made";
    g.save.lock.Release();
  }
}

TEST_F(HostileSaves, ASaveThatCannotBeLockedIsNotPlayed) {
  ++TheTally().cases;
  fs::create_directories(saves);
  ASSERT_FALSE(WriteSave(save, older));
  RecordingFiles files;
  files.Fail("lock", FileError{FileError::kOther, "No locks available"});
  auto refused = Load();
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("cannot be locked"), std::string::npos) << *refused;
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("このゲーム専用にできませんでした"), std::string::npos) << Errors()[0];
}

TEST_F(HostileSaves, ASaveReplacedByAnotherGameMidGameIsNotWrittenOver) {
  ++TheTally().cases;
  fs::create_directories(saves);
  ASSERT_FALSE(WriteSave(save, older));
  ASSERT_FALSE(Load());
  fs::remove(save);  // the player deletes it; a second game starts on the name and plays
  HeadlessHost otherHost;
  Game other(otherHost, g.paths);
  ASSERT_NO_THROW(LoadData(other));
  other.my = DistinctHero(43);
  ASSERT_FALSE(SaveHero(other));
  g.my = hero;
  auto failed = SaveHero(g);
  ASSERT_TRUE(failed) << "the first game wrote over the second's save";
  EXPECT_NE(failed->find("has started playing"), std::string::npos) << *failed;
  EXPECT_TRUE(HeroKept(save, DistinctHero(43)));
}

// The lock is opened where the save stands itself: never through a link (which a planted one
// would be), never waiting on a FIFO, never making a file.
TEST_F(HostileSaves, TheFileSystemOpensForTheLockNoLinkNoFifoNoFolder) {
  fs::create_directories(saves);
  ASSERT_FALSE(WriteSave(save, older));
  fs::create_symlink(save, saves / "to-save");
  fs::create_symlink(saves / "nothing", saves / "to-nothing");
  ::mkfifo((saves / "fifo").c_str(), 0600);
  for (const char* name : {"to-save", "to-nothing", "fifo", "."}) {
    SCOPED_TRACE(name);
    ++TheTally().cases;
    const int status = InChild([&] {
      FileHandle fd = kNoFile;
      return PlatformFiles().Open(saves / name, &fd) ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "-1: it hung; 1: it was opened";
  }
  EXPECT_FALSE(fs::exists(saves / "nothing"));
  SaveLock lock;
  EXPECT_EQ(lock.Take(saves / "to-save"), SaveLock::kUnavailable) << "a link handed to the lock is not followed";
}

// ---- short and empty saves ----------------------------------------------------------------------

TEST_F(HostileSaves, AShortSaveKeepsItsBackupUntilTheNextStart) {
  ++TheTally().cases;
  fs::create_directories(saves);
  ASSERT_FALSE(WriteSave(save, older));
  ASSERT_FALSE(WriteSave(save, older));  // the backup: the whole hero
  const std::string whole = *FileBytes(backup);
  fs::resize_file(save, 2000);
  ASSERT_FALSE(Load());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("短いファイル"), std::string::npos) << Errors()[0];
  EXPECT_NE(Errors()[0].find("次に起動するまで"), std::string::npos) << Errors()[0];
  for (int round = 0; round < 3; ++round) {
    g.my.money += 1;
    ASSERT_FALSE(SaveHero(g));
  }
  EXPECT_TRUE(FileBytes(backup) == whole) << "the backup, which holds more than the short save, was replaced";
  EXPECT_EQ(Errors().size(), 1u) << "said once";
  const std::string written = *FileBytes(save);
  // The next start loads a whole save, says nothing, and its saves keep backups again.
  g.save.lock.Release();
  HeadlessHost nextHost;
  nextHost.KeepTranscript();
  Game next(nextHost, g.paths);
  ASSERT_NO_THROW(LoadData(next));
  EXPECT_TRUE(nextHost.Transcript().empty()) << nextHost.Transcript()[0];
  ASSERT_FALSE(SaveHero(next));
  EXPECT_TRUE(FileBytes(backup) == written);
}

TEST_F(HostileSaves, AnEmptyFileIsDamagedAsTheSaveAndAsTheBackup) {
  tmy shipped;
  ASSERT_FALSE(LoadSave(fs::path(SORA_TEST_GAME_DIR) / "dat" / "my.dat", shipped));
  const std::string damaged = "x\r\ny\r\nnot a number\r\n";
  struct Case {
    const char* what;
    std::string saveBytes;
    std::function<void()> backupIs;  // nullptr: none
  };
  const Case cases[] = {
      {"an empty save alone", "", nullptr},
      {"an empty save and an empty backup", "", [&] { std::ofstream{backup}; }},
      {"a damaged save and an empty backup", damaged, [&] { std::ofstream{backup}; }},
      {"a damaged save and a FIFO as the backup", damaged, [&] { ::mkfifo(backup.c_str(), 0600); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(saves);
    fs::create_directories(saves);
    std::ofstream(save, std::ios::binary) << c.saveBytes;
    if (c.backupIs) c.backupIs();
    const int status = InChild([&] {
      host.ClearTranscript();
      if (Load()) return 1;
      if (FormatSave(g.my) != FormatSave(shipped)) return 2;  // a nameless level-0 hero, say
      const auto errors = Errors();
      return errors.size() == 1 && errors[0].find("ゲームについているセーブデータから始めます") != std::string::npos
                 ? 0
                 : 3;
    });
    EXPECT_EQ(status, 0) << "-1: it hung; 1: no start; 2: not the shipped hero; 3: not said so";
  }
}

// ---- names --------------------------------------------------------------------------------------

TEST_F(HostileSaves, NamesAtTheLimitsSayAtTheStartWhatCannotBeKept) {
  for (std::size_t length : {240u, 241u, 244u, 245u, 251u, 252u, 255u}) {
    SCOPED_TRACE(std::to_string(length) + " bytes");
    ++TheTally().cases;
    fs::remove_all(saves);
    fs::create_directories(saves);
    g.paths.saveFile = saves / (std::string(length - 4, 'n') + ".dat");
    ASSERT_FALSE(WriteSave(g.paths.saveFile, older));
    host.ClearTranscript();
    ASSERT_FALSE(Load());
    const bool backupFits = length + 4 <= 255;
    ASSERT_EQ(Errors().size(), backupFits ? 0u : 1u) << (Errors().empty() ? "" : Errors()[0]);
    if (!backupFits) {
      EXPECT_NE(Errors()[0].find("バックアップを作れません"), std::string::npos) << Errors()[0];
    }
    g.my = hero;
    ASSERT_FALSE(SaveHero(g)) << "the save itself always fits";
    EXPECT_TRUE(HeroKept(g.paths.saveFile, hero));
    fs::path bak = g.paths.saveFile;
    bak += ".bak";
    std::error_code ec;
    EXPECT_EQ(fs::exists(bak, ec), backupFits);
    if (backupFits) {
      EXPECT_TRUE(SameRecord(SavedRecord(bak), FormatSave(older)));
    }
    EXPECT_TRUE(LeftoverTemporaries(saves).empty());
    g.save.lock.Release();
  }
}

TEST_F(HostileSaves, AnEnormousNameIsSavedShortEnoughToLoadAgain) {
  ++TheTally().cases;
  fs::create_directories(saves);
  ASSERT_FALSE(Load());
  g.my = hero;
  g.my.name.clear();
  while (g.my.name.size() < (10u << 20)) g.my.name += Sj("ア");
  g.my.name += "X";  // an odd byte count: the cut must still fall between characters
  ASSERT_FALSE(SaveHero(g));
  tmy loaded;
  ASSERT_FALSE(LoadSave(save, loaded)) << "what was written must load";
  EXPECT_EQ(loaded.name.size(), kMaxSaveTextBytes);
  EXPECT_EQ(loaded.name.substr(0, 2), Sj("ア"));
  EXPECT_EQ(loaded.name.substr(loaded.name.size() - 2), Sj("ア"));
  EXPECT_EQ(loaded.money, hero.money) << "and everything after the name";
}

TEST_F(HostileSaves, ASaveNamedAsAFolderIsRefusedAndNothingIsLeftThere) {
  ++TheTally().cases;
  fs::create_directories(saves);
  g.paths.saveFile = saves.string() + "/";
  auto refused = Load();
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("names a folder"), std::string::npos) << *refused;
  EXPECT_TRUE(fs::is_empty(saves)) << "not even a .lock";
}

TEST_F(HostileSaves, AnUnwritablePlaceIsSaidAtTheStart) {
  // The data folder is a file (XDG_DATA_HOME set to one, say): the first copy cannot be made.
  ++TheTally().cases;
  std::ofstream(temp.path / "data") << "a file\n";
  g.paths.saveFile = temp.path / "data" / "soramina4" / "my.dat";
  ASSERT_FALSE(Load());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("作れませんでした"), std::string::npos) << Errors()[0];
}

// The settings' folder in bytes that are no UTF-8 (a HOME in Latin-1): Qt, which names files in
// UTF-8, wrote them to a stray folder beside it; the game names its files by their bytes and
// keeps them where they belong. The game in its window (off screen).
TEST(HostileSaveProgram, ASettingsFolderThatIsNoUtf8LeavesNoStrayFolderBesideIt) {
  ++TheTally().cases;
  TempDir dir;
  std::ofstream(dir.path / "close.txt") << "close\n";
  const std::string config = dir.path.string() + "/conf\xff";
  const std::string command = "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=\"$(printf '" + dir.path.string() +
                              "/conf\\377')\" XDG_STATE_HOME=" + dir.path.string() + " timeout -s KILL 20 " +
                              SORA_TEST_PROGRAM + " --mute --game-dir " + SORA_TEST_GAME_DIR + " --script " +
                              (dir.path / "close.txt").string() + " --scale 1 --save " +
                              (dir.path / "my.dat").string() + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_TRUE(fs::is_regular_file(fs::path(config) / "soramina4" / "settings.ini"))
      << "the scale is remembered: " << out;
  for (const auto& entry : fs::directory_iterator(dir.path)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find("\xEF\xBF\xBD"), std::string::npos) << "a stray folder: " << name;
  }
  EXPECT_TRUE(SavedRecord(dir.path / "my.dat")) << "the game played and saved all the same";
}

}  // namespace
}  // namespace sora::test
