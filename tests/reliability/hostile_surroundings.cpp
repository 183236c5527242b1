// Hostile surroundings: what an attacker or an unlucky player puts around the game. FIFOs, devices,
// links and folders where the save, its temporary file, its backup or the log go; two games at
// once; a damaged save beside its backup; a full disk at the first start; the home folder unset;
// scripts with numbers out of range; damaged music. The game always ends, never writes where it
// should not, and never loses the hero.
//
// Cases that could hang run in a child process with a time limit, and count as a hang when they
// do not end in it. Cases about permissions run in a child that has become the user nobody: the
// superuser ignores permissions. The tally of every case is printed at the end of the run for
// scripts/reliability.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "core/log.h"
#include "core/safe_file.h"
#include "core/user_dirs.h"
#include "fixture.h"
#include "platform/headless/script.h"
#include "reliability/hostile.h"
#include "reliability/reliability.h"
#include "ui/autosave.h"
#include "ui/startup.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

// ---- the game on a folder of its own -------------------------------------------------------------

class HostileSurroundings : public GameTest {
 protected:
  HostileSurroundings() {
    fs::create_directories(game / "dat");
    for (const auto& entry : fs::directory_iterator(fs::path(SORA_TEST_GAME_DIR) / "dat"))
      if (entry.path().extension() == ".dat") fs::copy_file(entry.path(), game / "dat" / entry.path().filename());
    g.paths = Paths{game, save};
    EXPECT_FALSE(LoadSave(game / "dat" / "my.dat", shipped));
  }
  std::optional<std::string> Load() { return LoadOrWhy(g); }
  std::vector<std::string> Errors() const { return Lines("error"); }

  const fs::path game = temp.path / "game";
  const fs::path saves = temp.path / "saves";
  const fs::path save = saves / "my.dat";
  tmy shipped;
  const tmy hero = DistinctHero(21), other = DistinctHero(22);
};

// ---- never hangs, never writes where it should not ------------------------------------------------

TEST_F(HostileSurroundings, ASaveThatIsNoRegularFileStopsTheStartAndStaysAsItWas) {
  const SpecialFiles special(temp.path / "special");
  special.TellLeftOut();
  for (const SpecialFiles::Kind& kind : special.Kinds()) {
    if (kind.stays == fs::file_type::regular) continue;  // a regular file too large is a damaged save
    SCOPED_TRACE(kind.what);
    fs::remove_all(saves);
    fs::create_directories(saves);
    kind.plant(save);
    const int status = InChild([&] {
      auto error = Load();
      if (!error || error->find(save.string()) == std::string::npos) return 1;
      SaveOnClose(g);  // had the start gone on, the close would not replace it either
      return fs::exists(fs::path(save) += ".bak") || !g.save.lastFailed ? 2 : 0;
    });
    EXPECT_EQ(status, 0) << "-1: it hung; 1: the start went on; 2: the save was replaced";
    const bool kept = fs::status(save).type() == kind.stays;
    if (!kept) ++TheTally().overwritten;
    EXPECT_TRUE(kept) << "what stood at the save's name was replaced";
  }
}

TEST_F(HostileSurroundings, ThingsPlantedBesideTheSaveAreNeverWrittenThrough) {
  struct Case {
    const char* what;
    std::function<void(const Bystander&)> plant;  // beside a save that holds `other`
  };
  const Case cases[] = {
      {"a FIFO at the old temporary name", [&](const Bystander&) { mkfifo((saves / "my.dat.tmp").c_str(), 0600); }},
      {"a link at the old temporary name",
       [&](const Bystander& b) { fs::create_symlink(b.file, saves / "my.dat.tmp"); }},
      {"a link as the backup", [&](const Bystander& b) { fs::create_symlink(b.file, saves / "my.dat.bak"); }},
      {"a link as the lock", [&](const Bystander& b) { fs::create_symlink(b.file, saves / "my.dat.lock"); }},
      {"links at names a temporary file may take",
       [&](const Bystander& b) {
         for (const char* n : {"my.dat.tmp-000000", "my.dat.tmp-XXXXXX", "my.dat.bak.my.dat.tmp-000000"})
           fs::create_symlink(b.file, saves / n);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(saves);
    fs::create_directories(saves);
    ASSERT_FALSE(WriteSave(save, other));
    const Bystander victim(temp.path / "someone-elses.txt", "keep me\n");
    c.plant(victim);
    const int status = InChild([&] {
      if (Load()) return 1;
      g.my = hero;
      SaveOnClose(g);
      return g.save.lastFailed ? 2 : 0;
    });
    EXPECT_EQ(status, 0) << "-1: it hung; 1: the start failed; 2: the save failed";
    EXPECT_TRUE(victim.Intact());
    EXPECT_TRUE(HeroKept(save, hero));
  }
}

TEST_F(HostileSurroundings, ALinkedSaveHasItsTargetReplacedAndKeepsItsMode) {
  const fs::path synced = temp.path / "synced";
  fs::create_directories(synced);
  fs::create_directories(saves);
  ++TheTally().cases;
  ASSERT_FALSE(WriteSave(synced / "real.dat", other));
  ::chmod((synced / "real.dat").c_str(), 0640);
  fs::create_symlink(fs::path("..") / "synced" / "real.dat", save);  // relative, from the link's folder
  ASSERT_FALSE(WriteSave(save, hero));
  EXPECT_TRUE(fs::is_symlink(save)) << "the link stays a link";
  EXPECT_TRUE(HeroKept(synced / "real.dat", hero));
  EXPECT_TRUE(SameRecord(SavedRecord(synced / "real.dat.bak"), FormatSave(other))) << "the backup beside the target";
  EXPECT_EQ(ModeOf(synced / "real.dat") & 07777, 0640u);
  EXPECT_TRUE(LeftoverTemporaries(synced).empty());
  EXPECT_TRUE(LeftoverTemporaries(saves).empty());
}

TEST_F(HostileSurroundings, AReadOnlySaveIsReportedAndNotReplaced) {
  fs::create_directories(saves);
  ++TheTally().cases;
  ASSERT_FALSE(WriteSave(save, other));
  ::chmod(save.c_str(), 0444);
  const std::string before = *FileBytes(save);
  ASSERT_FALSE(Load());
  g.my = hero;
  ASSERT_EQ(Errors().size(), 1u) << "said at the start, before anything is played";
  EXPECT_NE(Errors()[0].find("このままではセーブできません（ファイルが読み込み専用です）"), std::string::npos)
      << Errors()[0];
  SaveOnClose(g);
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_NE(Errors()[1].find("読み込み専用"), std::string::npos) << Errors()[1];
  EXPECT_TRUE(FileBytes(save) == before);
  EXPECT_EQ(ModeOf(save) & 07777, 0444u);
  EXPECT_TRUE(g.save.lastFailed);
}

TEST_F(HostileSurroundings, TwoProcessesSavingTogetherBothSucceedWithAWholeRecord) {
  fs::create_directories(saves);
  ASSERT_FALSE(WriteSave(save, other));
  const std::string records[] = {FormatSave(hero), FormatSave(other)};
  int failures = 0;
  for (int round = 0; round < 20; ++round) {
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
      children[k] = fork();
      if (children[k] == 0) {
        int failed = 0;
        for (int i = 0; i < 10; ++i) failed += WriteSave(save, k ? other : hero).has_value();
        _exit(failed);
      }
    }
    for (pid_t c : children) {
      int status = 0;
      waitpid(c, &status, 0);
      failures += WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }
    ++TheTally().cases;
    auto saved = SavedRecord(save);
    const bool whole = saved && (*saved == records[0] || *saved == records[1]);
    if (!whole) ++TheTally().lost;
    ASSERT_TRUE(whole) << "round " << round;
  }
  EXPECT_EQ(failures, 0) << "saves reported as failed";
  EXPECT_TRUE(LeftoverTemporaries(saves).empty());
}

TEST_F(HostileSurroundings, ASecondGameOnTheSameSaveSaysSoAndLeavesItAlone) {
  ASSERT_FALSE(Load());
  const std::string before = *FileBytes(save);
  HeadlessHost secondHost;
  secondHost.KeepTranscript();
  Game second(secondHost, g.paths);
  ++TheTally().cases;
  try {
    LoadData(second);
    FAIL() << "the second game started";
  } catch (const StartupError& e) {
    EXPECT_TRUE(e.toldPlayer);
    EXPECT_NE(std::string(e.what()).find("already playing"), std::string::npos) << e.what();
  }
  ASSERT_EQ(secondHost.Transcript().size(), 1u);
  EXPECT_NE(secondHost.Transcript()[0].find("別に起動している"), std::string::npos)
      << "the dialog is in Japanese: " << secondHost.Transcript()[0];
  EXPECT_TRUE(FileBytes(save) == before);
  EXPECT_FALSE(fs::exists(fs::path(save) += ".bak"));
  // Once the first game has ended, the save is free again.
  g.save.lock.Release();
  HeadlessHost thirdHost;
  Game third(thirdHost, g.paths);
  EXPECT_NO_THROW(LoadData(third));
}

// ---- recovers the hero ----------------------------------------------------------------------------

TEST_F(HostileSurroundings, ADamagedSavePlaysItsBackupOrTheShippedSave) {
  const std::string damaged = "ソラミン\r\nｽﾀｰ\r\n12\r\nnot a number\r\n";
  struct Case {
    const char* what;
    std::string saveBytes;
    std::optional<std::string> backupBytes;  // nullopt: none
    bool fromBackup;
  };
  const std::string good = FormatSave(other);
  const Case cases[] = {
      {"a damaged save, a good backup", damaged, good, true},
      {"an empty save, a good backup", "", good, true},
      {"a damaged save, a damaged backup", damaged, std::string("x\r\ny\r\nz\r\n"), false},
      {"a damaged save, no backup", damaged, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++TheTally().cases;
    fs::remove_all(saves);
    fs::create_directories(saves);
    std::ofstream(save, std::ios::binary) << c.saveBytes;
    if (c.backupBytes) std::ofstream(fs::path(save) += ".bak", std::ios::binary) << *c.backupBytes;
    host.ClearTranscript();
    g.save.neverWrite.reset();
    g.my = tmy{};
    ASSERT_FALSE(Load());
    EXPECT_TRUE(SameRecord(FormatSave(g.my), c.fromBackup ? good : FormatSave(shipped)));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(c.fromBackup ? "バックアップ「" : "ゲームについているセーブデータから始めます"),
              std::string::npos)
        << Errors()[0];
    EXPECT_NE(Errors()[0].find("「" + save.string() + ".broken」として残してあります"), std::string::npos)
        << Errors()[0];
    EXPECT_TRUE(FileBytes(fs::path(save) += ".broken") == c.saveBytes);
    // The close saves the hero played and leaves the damaged file and the backup as they were.
    g.my.money = 777;
    SaveOnClose(g);
    EXPECT_FALSE(g.save.lastFailed);
    EXPECT_EQ(SavedRecord(save).has_value(), true);
    EXPECT_TRUE(FileBytes(fs::path(save) += ".broken") == c.saveBytes);
    if (c.backupBytes) {
      EXPECT_TRUE(FileBytes(fs::path(save) += ".bak") == *c.backupBytes);
    }
  }
}

TEST_F(HostileSurroundings, ADamagedSaveThatCannotBeSetAsideIsSaidSoAndNeverOverwritten) {
  if (!CanBecomeNobody()) GTEST_SKIP() << "there is no user nobody to take away the folder's permissions";
  const std::string damaged = "x\r\ny\r\nnot a number\r\n";
  // A name so long that ".broken" does not fit: kept under a shorter name.
  {
    ++TheTally().cases;
    const fs::path longSave = saves / (std::string(250, 'm') + ".dat");
    fs::create_directories(saves);
    std::ofstream(longSave, std::ios::binary) << damaged;
    g.paths.saveFile = longSave;
    ASSERT_FALSE(Load());
    ASSERT_EQ(Errors().size(), 2u) << "then that no backup fits beside it";
    EXPECT_NE(Errors()[1].find("バックアップを作れません"), std::string::npos) << Errors()[1];
    const std::string keptAs = "壊れたファイルは「";
    const auto at = Errors()[0].find(keptAs);
    ASSERT_NE(at, std::string::npos) << Errors()[0];
    const auto from = at + keptAs.size();
    const fs::path kept = Errors()[0].substr(from, Errors()[0].find("」として", from) - from);
    EXPECT_TRUE(FileBytes(kept) == damaged) << kept;
    g.save.lock.Release();
  }
  // A folder the player may not write in: the rename fails, the message says so, the close
  // does not write over it.
  fs::remove_all(saves);
  fs::create_directories(saves);
  std::ofstream(save, std::ios::binary) << damaged;
  ::chmod(temp.path.c_str(), 0755);  // nobody may look in, and read the game, but not write the save's folder
  ::chmod(saves.c_str(), 0555);
  g.paths.saveFile = save;
  const int status = InChild(
      [&] {
        host.ClearTranscript();
        if (Load()) return 1;
        if (Errors().size() != 1 || Errors()[0].find("別の名前で残せなかった") == std::string::npos) return 2;
        if (Errors()[0].find("として残してあります") != std::string::npos) return 3;
        g.my = hero;
        SaveOnClose(g);
        return g.save.lastFailed ? 0 : 4;
      },
      /*asNobody=*/true);
  EXPECT_EQ(status, 0) << "2: no word that it was not set aside; 3: a claim that it was; 4: the close saved over it";
  const bool intact = FileBytes(save) == damaged;
  if (!intact) ++TheTally().lost;
  EXPECT_TRUE(intact) << "the damaged save must be as it was";
  ::chmod(saves.c_str(), 0755);
}

TEST_F(HostileSurroundings, AFirstStartOnAFullDiskLeavesNoHalfCopy) {
  // A file-size limit stands in for the full disk: the copy is cut short after 4096 bytes.
  const int status = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &r);
    if (Load()) return 1;
    if (FormatSave(g.my) != FormatSave(shipped)) return 2;  // the shipped hero is played
    return fs::exists(save) ? 3 : 0;
  });
  EXPECT_EQ(status, 0) << "2: another hero was played; 3: a copy was left";
  if (fs::exists(save)) ++TheTally().lost;
  EXPECT_TRUE(LeftoverTemporaries(saves).empty());
  // With room on the disk, the next start copies it whole.
  ASSERT_FALSE(Load());
  EXPECT_TRUE(FileBytes(save) == FileBytes(game / "dat" / "my.dat"));
}

// ---- the player's folders and the log -------------------------------------------------------------

TEST_F(HostileSurroundings, ThePlayersFoldersNeverFallBackToTheTemporaryFolder) {
  const passwd* me = getpwuid(getuid());
  ASSERT_TRUE(me);
  const std::string home = me->pw_dir;
  // The environment as it was, back for the tests after this one.
  const KeptVariable homeVariable("HOME"), xdgVariable("XDG_DATA_HOME");
  struct Case {
    const char* home;  // nullptr: unset
    const char* xdg;
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, home + "/.local/share"},
      {"", "", home + "/.local/share"},
      {"relative/home", "relative/xdg", home + "/.local/share"},
      {"/h", "relative/xdg", "/h/.local/share"},
      {nullptr, "/x/data", "/x/data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.home ? c.home : "(unset)") + " / " + (c.xdg ? c.xdg : "(unset)"));
    ++TheTally().cases;
    homeVariable.Set(c.home);
    xdgVariable.Set(c.xdg);
    const fs::path dir = UserDir("XDG_DATA_HOME", ".local/share");
    EXPECT_EQ(dir, fs::path(c.expected));
    EXPECT_FALSE(dir.string().starts_with(fs::temp_directory_path().string()));
  }
}

TEST_F(HostileSurroundings, TheWarningsLogAppendsAndNeverFollowsALink) {
  const fs::path logs = temp.path / "state";
  fs::create_directories(logs);
  const fs::path log = logs / "warnings.log";
  ++TheTally().cases;
  std::ofstream(log) << "an earlier run\n";
  OpenLog(log);
  LogWarning(LogCategory::File, "hostile surroundings: first warning");
  OpenLog({});
  EXPECT_EQ(FileBytes(log)->rfind("an earlier run\n", 0), 0u) << "the earlier run's warnings stay";
  EXPECT_NE(FileBytes(log)->find("first warning"), std::string::npos);

  fs::remove(log);
  const Bystander victim(temp.path / "victim.txt", "not a log\n");
  fs::create_symlink(victim.file, log);
  ++TheTally().cases;
  OpenLog(log);
  LogWarning(LogCategory::File, "hostile surroundings: through a link");
  OpenLog({});
  EXPECT_TRUE(victim.Intact());

  fs::remove(log);
  mkfifo(log.c_str(), 0600);
  EXPECT_EQ(InChild([&] {
              OpenLog(log);
              LogWarning(LogCategory::File, "hostile surroundings: into a FIFO");
              return 0;
            }),
            0)
      << "a FIFO as the log must not hold up the start";
}

// ---- scripts ----------------------------------------------------------------------------------------

TEST_F(HostileSurroundings, ScriptNumbersOutOfRangeAreErrorsBeforeAnythingRuns) {
  struct Case {
    const char* line;
    bool ok;
  };
  const Case cases[] = {
      {"wait 86400000", true},
      {"wait 86400001", false},
      {"wait -1", false},
      {"wait 99999999999999999999", false},
      {"random -2147483648 2147483647", true},
      {"random 2147483648", false},
      {"random -2147483649", false},
      {"list item_list 4294967296", false},
      {"slider speed -2147483649", false},
      {"seed 9223372036854775807", true},
      {"seed -1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ++TheTally().cases;
    bool parsed = true;
    try {
      ParseScript(std::string("click Button39\n") + c.line + "\n");
    } catch (const ScriptError& e) {
      parsed = false;
      EXPECT_NE(std::string(e.what()).find("line 2:"), std::string::npos) << e.what();
    }
    EXPECT_EQ(parsed, c.ok);
  }
  // set checks its number against the field it goes into, when it runs.
  ++TheTally().cases;
  std::ostringstream err;
  EXPECT_EQ(runner.Run(ParseScript("set my.hp 2147483648\n"), err), kRunScriptError) << err.str();
  EXPECT_EQ(runner.Run(ParseScript("set my.hp -2147483648\nexpect my.hp -2147483648\n"), err), kRunPassed) << err.str();
}

// ---- saves at safe moments ------------------------------------------------------------------------

TEST_F(HostileSurroundings, TheHeroIsSavedOnComingBackToTheMapAsACloseWouldSaveIt) {
  FormCreate(g, StartOptions{1});
  loop.Dispatch({InputEvent::Click, g.form.Id("Button39")});  // continue: the map
  ASSERT_TRUE(Showing("map_box"));
  EXPECT_FALSE(fs::exists(save.string() + ".bak")) << "nothing to save yet";
  g.my.flag[0] = 1;  // the star shop's button shows at the next refresh
  Wait(20);
  struct Case {
    const char* what;
    std::vector<const char*> away;  // clicks off the map
    std::vector<const char*> back;  // clicks back onto it
  };
  const Case cases[] = {
      {"the shop", {"Button14"}, {"Button15"}},
      {"the item panel", {"BitBtn1"}, {"Button17"}},
      {"the small star shop", {"map0"}, {"s_out"}},
  };
  int saved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++TheTally().cases;
    g.my.money += 10;  // something to save
    for (const char* name : c.away) Click(name);
    g.save.writer.Finish();
    EXPECT_FALSE(SavedRecord(save) == FormatSave(g.my)) << "not saved while away from the map";
    for (const char* name : c.back) Click(name);
    ASSERT_TRUE(Showing("map_box"));
    EXPECT_TRUE(g.save.writer.Finish());
    EXPECT_TRUE(SameRecord(SavedRecord(save), FormatSave(g.my)));
    ++saved;
  }
  // A place: not while the hero walks it; on leaving it.
  g.my.money += 10;
  Draws({0});
  Click("map2");
  g.save.writer.Finish();
  EXPECT_FALSE(SavedRecord(save) == FormatSave(g.my));
  Draws({0, 0, 0, 0});
  Click("Button16");
  ASSERT_TRUE(Showing("map_box"));
  EXPECT_TRUE(g.save.writer.Finish());
  EXPECT_TRUE(SameRecord(SavedRecord(save), FormatSave(g.my)));
  EXPECT_EQ(saved, 3);
}

}  // namespace
}  // namespace sora::test
