// Files that are not regular ones in every place the game reads one: a FIFO (and a link to one), a
// folder, a gigabyte of nothing on one line, and a device like /dev/zero or /dev/null (and links to
// them), each made in the test's own folder. In each place the game's own checked reader is the
// only thing between the game and the file, so each row tests that guard alone: the game says
// which file it cannot use and goes on where it can, never waits on the file, never fills its
// memory with it, and leaves it as it was.
//
// Every case runs in a child process with a time limit (a hang counts) and counts toward the
// hostile-surroundings tally.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "core/log.h"
#include "core/read_file.h"
#include "fixture.h"
#include "platform/headless/script.h"
#include "platform/sdl/audio.h"
#include "reliability/hostile.h"
#include "reliability/reliability.h"
#include "ui/settings.h"
#include "ui/startup.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

// More than this much memory taken while the game meets the file is a file read that should not
// have been (the gigabyte rows would take a gigabyte).
constexpr std::uint64_t kMemoryAllowance = 200ull << 20;

// What a case found, as a child's exit status.
enum Outcome { kAsItShould = 0, kNotTold = 1, kWentOn = 2, kWrongHero = 3, kMemory = 4, kLeftBehind = 5 };
const char* Meaning(int status) {
  switch (status) {
    case kAsItShould: return "as it should";
    case kNotTold: return "the file was not named in a message";
    case kWentOn: return "the game went on as if the file had been read";
    case kWrongHero: return "another hero than the expected one was played";
    case kMemory: return "the file filled the game's memory";
    case kLeftBehind: return "something was left behind";
    case kHung: return "it hung";
    default: return "the child failed another way";
  }
}

bool Says(const std::string& text, const fs::path& file) { return text.find(file.string()) != std::string::npos; }

class HostileFiles : public GameTest {
 protected:
  HostileFiles() : special(temp.path / "special") {
    fs::create_directories(game / "dat");
    fs::create_directories(game / "cg");
    for (const auto& entry : fs::directory_iterator(fs::path(SORA_TEST_GAME_DIR) / "dat"))
      fs::copy_file(entry.path(), game / "dat" / entry.path().filename());
    g.paths = Paths{game, save};
    special.TellLeftOut();
  }
  ~HostileFiles() override { OpenLog({}); }

  std::string Log() const { return FileBytes(log).value_or(""); }

  // Each kind of file planted at `at` in turn (whatever stood there is put back afterwards), with
  // `check` run in a child against it: it returns an Outcome.
  void EveryKindAt(const fs::path& at, const std::function<int()>& check,
                   std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const fs::path aside = temp.path / "aside";
    const bool wasThere = fs::exists(fs::symlink_status(at));
    if (wasThere) fs::rename(at, aside);
    for (const SpecialFiles::Kind& kind : special.Kinds()) {
      SCOPED_TRACE(kind.what);
      kind.plant(at);
      const int status = InChild(
          [&] {
            OpenLog(log);  // a log of its own, read back by the check
            const std::uint64_t before = PeakMemory();
            const int outcome = check();
            return outcome == kAsItShould && PeakMemory() - before > kMemoryAllowance ? kMemory : outcome;
          },
          /*asNobody=*/false, limit);
      EXPECT_EQ(status, kAsItShould) << Meaning(status) << "; the log:\n" << Log();
      const bool kept =
          fs::status(at).type() == kind.stays && fs::is_character_file(special.Zero()) == special.NoDevices().empty();
      if (!kept) ++TheTally().overwritten;
      EXPECT_TRUE(kept) << "what stood there was replaced";
      fs::remove_all(at);
      fs::remove(log);
    }
    if (wasThere) fs::rename(aside, at);
  }

  const fs::path game = temp.path / "game";
  const fs::path saves = temp.path / "saves";
  const fs::path save = saves / "my.dat";
  const fs::path log = temp.path / "warnings.log";
  SpecialFiles special;
};

TEST_F(HostileFiles, EveryKindOfFileIsRefusedByTheReaderWithItsReason) {
  // The kinds read whole (a script and the SoundFont have rows of their own below).
  const GameFile kinds[] = {GameFile::Table, GameFile::Sound, GameFile::Music,   GameFile::Picture,
                            GameFile::Face,  GameFile::Save,  GameFile::Settings};
  for (GameFile kind : kinds) {
    SCOPED_TRACE(KindName(kind));
    EveryKindAt(temp.path / "file", [&] {
      const ReadOutcome read = ReadGameFile(temp.path / "file", kind);
      if (read.text) return kWentOn;
      return read.why.empty() || read.missing ? kNotTold : kAsItShould;
    });
  }
}

TEST_F(HostileFiles, ATableStopsTheStartNamingIt) {
  for (const char* table : {"name.dat", "item.dat"}) {
    SCOPED_TRACE(table);
    EveryKindAt(game / "dat" / table, [&] {
      const auto error = LoadOrWhy(g);
      if (!error) return kWentOn;
      return Says(*error, game / "dat" / table) ? kAsItShould : kNotTold;
    });
  }
}

TEST_F(HostileFiles, TheShippedSaveAtAFirstStartStopsItNamingIt) {
  EveryKindAt(game / "dat" / "my.dat", [&] {
    const auto error = LoadOrWhy(g);
    if (!error) return kWentOn;
    if (fs::exists(fs::symlink_status(save))) return kLeftBehind;  // no copy of it
    return Says(*error, game / "dat" / "my.dat") ? kAsItShould : kNotTold;
  });
}

TEST_F(HostileFiles, ABackupThatIsNoFileIsNeverPlayedAsAnEmptyHero) {
  // The save is damaged: the game looks for its backup, finds none it can read, and plays the
  // shipped hero, saying so.
  fs::create_directories(saves);
  tmy shipped;
  ASSERT_FALSE(LoadSave(game / "dat" / "my.dat", shipped));
  const std::string damaged = "x\r\ny\r\nnot a number\r\n";
  EveryKindAt(fs::path(save) += ".bak", [&] {
    std::ofstream(save, std::ios::binary) << damaged;
    if (LoadOrWhy(g)) return kWentOn;
    if (FormatSave(g.my) != FormatSave(shipped)) return kWrongHero;
    const auto errors = Lines("error");
    return errors.size() == 1 && errors[0].find("ゲームについているセーブデータから始めます") != std::string::npos
               ? kAsItShould
               : kNotTold;
  });
}

TEST_F(HostileFiles, TheSaveReadByItselfIsRefused) {
  // The start looks at the save's kind before it reads it; the reader refuses it on its own too.
  fs::create_directories(saves);
  EveryKindAt(save, [&] {
    tmy my;
    const auto error = LoadSave(save, my);
    if (!error) return kWentOn;
    return Says(error->Message(), save) && !error->missing ? kAsItShould : kNotTold;
  });
}

TEST_F(HostileFiles, AScriptIsRefusedNamingIt) {
  const fs::path script = temp.path / "script.txt";
  EveryKindAt(script, [&] {
    std::string why;
    try {
      if (OpenCheckedScript(script, {}, &why, std::chrono::milliseconds(300))) return kWentOn;
    } catch (const ScriptError& e) {
      // The gigabyte is one line too long to be a command.
      return std::string(e.what()).find("line 1: the line is longer") != std::string::npos ? kAsItShould : kNotTold;
    }
    return Says(why, script) ? kAsItShould : kNotTold;
  });
}

TEST_F(HostileFiles, APictureIsLeftOutWithOneWarning) {
  const fs::path picture = game / "cg" / "map.bmp";
  EveryKindAt(picture, [&] {
    if (g.c("cg").LoadPicture(picture)) return kWentOn;
    return Says(Log(), picture) ? kAsItShould : kNotTold;
  });
}

TEST_F(HostileFiles, TheSettingsFileIsNeitherReadNorWrittenThrough) {
  const fs::path settings = temp.path / "config" / "settings.ini";
  fs::create_directories(settings.parent_path());
  EveryKindAt(settings, [&] {
    // Read: nothing comes of it but a warning naming it. Written: refused, and it stays as it was;
    // only a regular file of the player's (the gigabyte) is replaced.
    Settings s = Settings::Read(settings);
    if (s.Number("window", "scale")) return kWentOn;
    if (!Says(Log(), settings)) return kNotTold;
    const bool mayReplace = fs::is_regular_file(settings);
    s.Set("window", "scale", "2");
    return s.Write(settings) == mayReplace ? kAsItShould : kWentOn;
  });
  // A link to someone else's regular file: never replaced, even by the superuser.
  if (!CanBecomeNobody() || getuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  const passwd* nobody = getpwnam("nobody");
  const Bystander theirs(temp.path / "theirs.ini", "[window]\nscale=3\n");
  ASSERT_EQ(::chown(theirs.file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  fs::create_symlink(theirs.file, settings);
  ++TheTally().cases;
  Settings s = Settings::Read(settings);
  s.Set("window", "scale", "1");
  EXPECT_FALSE(s.Write(settings));
  EXPECT_TRUE(theirs.Intact());
}

// ---- the program itself ------------------------------------------------------------------------

struct ProgramRun {
  int status = 0;  // kHung when it had to be killed
  std::string out;
};

// The headless program on a game folder of the test's, with its warnings in `dir` (a FIFO at the
// script's name is fed the script, as a player's pipe would be).
ProgramRun RunGame(const fs::path& game, const fs::path& dir, const fs::path& script, const std::string& text) {
  ++TheTally().cases;
  std::thread feeder;
  if (fs::is_fifo(script))
    feeder = std::thread([script, text] {
      // Opened for writing once the game opens it for reading; given up after 20 s.
      for (int i = 0; i < 2000; ++i) {
        const int fd = ::open(script.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          [[maybe_unused]] auto n = ::write(fd, text.data(), text.size());
          ::close(fd);
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  const std::string command = "XDG_STATE_HOME='" + dir.string() + "' QT_QPA_PLATFORM=offscreen timeout -s KILL 20 " +
                              std::string(SORA_TEST_PROGRAM) + " --headless --seed 5 --game-dir '" + game.string() +
                              "' --save '" + (dir / "my.dat").string() + "' --script '" + script.string() + "' 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  if (feeder.joinable()) feeder.join();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (run.status == 137 || run.status == -1) ++TheTally().hangs, run.status = kHung;
  return run;
}

TEST_F(HostileFiles, TheProgramSaysWhichFileItCannotUseAndEndsOrGoesOn) {
  for (const char* folder : {"cg", "res"})
    fs::copy(fs::path(SORA_TEST_GAME_DIR) / folder, game / folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path script = temp.path / "script.txt";
  const std::string play = "click Button39\nshot " + (temp.path / "shot.png").string() + "\nclose\n";
  struct Place {
    const char* what;
    fs::path at;
    int status;        // what the program ends with
    std::string said;  // what it says, before the file's name
  };
  const Place places[] = {
      {"a table", game / "dat" / "e_job.dat", 3, ""},
      {"a face", game / "res" / "fonts" / "soramina-gothic.ttf", 0, "cannot read the face "},
      {"the script", script, 2, "cannot read the script "},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    std::ofstream(script) << play;
    const fs::path aside = temp.path / "aside";
    fs::rename(p.at, aside);
    for (const SpecialFiles::Kind& kind : special.Kinds()) {
      SCOPED_TRACE(kind.what);
      kind.plant(p.at);
      const ProgramRun run = RunGame(game, saves, script, play);
      fs::remove_all(p.at);
      if (p.at == script && kind.stays == fs::file_type::fifo) {
        EXPECT_EQ(run.status, 0) << "a script through a pipe plays: " << run.out;
      } else if (p.at == script && kind.stays == fs::file_type::regular) {
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find("ERROR line 1: the line is longer than"), std::string::npos) << run.out;
      } else {
        EXPECT_EQ(run.status, p.status) << run.out;
        EXPECT_NE(run.out.find(p.said + p.at.string()), std::string::npos) << run.out;
      }
    }
    fs::rename(aside, p.at);
  }
}

// The speakers on SDL's disk driver, writing what a sound card would get into a file of the test's.
class HostileSounds : public HostileFiles {
 protected:
  HostileSounds() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (temp.path / "out.raw").c_str(), 1);
    // At a real device's pace: at full speed the file would grow by gigabytes while a case runs.
    unsetenv("SDL_DISKAUDIODELAY");
  }
  ~HostileSounds() override { unsetenv("SDL_AUDIODRIVER"); }
  // Waits up to 10 s for done.
  template <typename Done>
  static bool Within(Done done) {
    for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
  }
  // The shipped click plays: the speakers went on. (Nothing else here makes a sound.)
  bool ClickPlays(SdlAudio& audio) {
    audio.PlaySound(fs::path(SORA_TEST_GAME_DIR) / "dat" / "1.wav");
    if (!Within([&] { return !audio.SoundsPending(); })) return false;
    const std::string out = FileBytes(temp.path / "out.raw").value_or("");
    return out.find_first_not_of('\0') != std::string::npos;
  }
  // Opening the speakers and a SoundFont under the sanitizers on a loaded machine has taken
  // over 5 s.
  static constexpr std::chrono::seconds kSlow{30};
  static bool HaveSoundFont() { return fs::exists(SdlAudio::kSystemSoundFont); }
};

TEST_F(HostileSounds, ASoundIsSkippedWithOneWarningAndTheOthersPlay) {
  const fs::path sound = game / "dat" / "walk.wav";
  EveryKindAt(
      sound,
      [&] {
        SdlAudio audio({});
        audio.Open();
        if (!audio.IsOpen()) return kWentOn;
        for (int i = 0; i < 3; ++i) audio.PlaySound(sound);
        if (!ClickPlays(audio)) return kWentOn;
        const std::string said = Log(), line = "cannot play " + sound.string();
        return said.find(line) != std::string::npos && said.find(line) == said.rfind(line) ? kAsItShould : kNotTold;
      },
      kSlow);
}

TEST_F(HostileSounds, APieceOfMusicIsLeftSilentWithAWarning) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  const fs::path piece = game / "dat" / "claping.mid";
  EveryKindAt(
      piece,
      [&] {
        SdlAudio audio({});
        audio.Open();
        audio.PlayMusic(piece);
        if (!Within([&] { return audio.MusicSettled(); }) || audio.MusicPlaying()) return kWentOn;
        if (!ClickPlays(audio)) return kWentOn;
        return Says(Log(), piece) ? kAsItShould : kNotTold;
      },
      kSlow);
}

TEST_F(HostileSounds, TheSoundFontIsToldAndTheSoundsStillPlay) {
  const fs::path font = temp.path / "font.sf2";
  EveryKindAt(
      font,
      [&] {
        SdlAudio audio({false, font});
        audio.Open();
        if (!audio.IsOpen() || !ClickPlays(audio)) return kWentOn;
        return Says(Log(), font) ? kAsItShould : kNotTold;
      },
      kSlow);
}

}  // namespace
}  // namespace sora::test
