// Hostile surroundings for the whole program and its speakers: the headless program run as a
// player would run it (pictures to names it cannot write, a save it may not replace, a recording
// nowhere, a save another game holds, a FIFO as the save), and damaged music and SoundFonts on
// SDL's disk driver. Every run ends in time with the status that says what happened.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>

#include "core/log.h"
#include "core/save_file.h"
#include "core/save_guard.h"
#include "fixture.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/music_check.h"
#include "reliability/hostile.h"

namespace sora::test {
namespace {

namespace fs = std::filesystem;

// Starts the built program through a shell and judges it by exit status, printed text and the
// files it leaves, then checks pictures, MIDI bytes and the SDL speakers inside the test process.
// RunProgram carries the program tests and turns a run that was killed into status -1, so a hang
// fails the same comparison as a wrong status. The tests tell apart 0 for success, 2 for a script
// or recording that cannot be carried out, 3 for a start that failed and 4 for a save that failed.
// The music tests build their bytes with Midi, and the speaker tests share a fixture that sets
// SDL's environment and the log before a device is opened. Cases and hangs go into one shared
// tally.
struct ProgramRun {
  int status = -1;  // -1: it did not end in time
  std::string out;  // stdout and stderr
};

// The program on a script, with extra options (and variables of the environment, `NAME=VALUE ...`);
// killed after 10 s.
ProgramRun RunProgram(const fs::path& dir, const std::string& script, const std::string& options, bool headless = true,
                      const std::string& environment = "") {
  ++TheTally().cases;
  // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
  // closed before the program reads it.
  std::ofstream(dir / "script.txt") << script;
  // The shell reads the assignments from left to right and the last one wins, so a QT_QPA_PLATFORM
  // in `environment` replaces the offscreen one. It also splits `options` into words, which lets
  // one string carry several options.
  const std::string command = "QT_QPA_PLATFORM=offscreen " + environment + " timeout -s KILL 10 " +
                              std::string(SORA_TEST_PROGRAM) + (headless ? " --headless" : " --mute") +
                              " --seed 5 --game-dir " + SORA_TEST_GAME_DIR + " --script " +
                              (dir / "script.txt").string() + " " + options + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  // Reading to the end of the pipe comes before pclose: a program with much to say would otherwise
  // block on a full pipe until the time limit.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // A KILL shows as 137 (128 + 9) when a shell or timeout reports it, and as no normal exit at all
  // when the signal is seen directly. Both become -1 and count as a hang.
  if (run.status == 137 || run.status == -1) ++TheTally().hangs, run.status = -1;
  return run;
}

TEST(HostileProgram, APictureToANameItCannotWriteLeavesTheFileAsItWas) {
  TempDir dir;
  // Two endings that name no picture format, and a name with no ending.
  for (const char* name : {"notes.txt", "my.dat", "noformat"}) {
    SCOPED_TRACE(name);
    const Bystander file(dir.path / name, "the player's own text\n");
    const ProgramRun run =
        RunProgram(dir.path, "shot " + file.file.string() + "\n", "--save " + (dir.path / "save.dat").string());
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("cannot write"), std::string::npos) << run.out;
    // The right status is not enough: a file opened for writing before the refusal would already
    // be empty.
    EXPECT_TRUE(file.Intact());
  }
  // A name it can write is written whole.
  const ProgramRun run = RunProgram(dir.path, "shot " + (dir.path / "window.png").string() + "\n",
                                    "--save " + (dir.path / "save.dat").string());
  EXPECT_EQ(run.status, 0) << run.out;
  // A PNG file begins with the byte 0x89 and then the letters, so the comparison starts at index
  // 1.
  EXPECT_EQ(FileBytes(dir.path / "window.png")->substr(1, 3), "PNG");
}

TEST(HostileProgram, TheWindowsScriptWithABadNumberStopsBeforeTheGameStarts) {
  TempDir dir;
  // A number too large for an int, a word where a number belongs, and a wait one past the longest
  // accepted, 86400000.
  for (const char* line : {"slider speed 99999999999", "list item_list x", "wait 86400001"}) {
    SCOPED_TRACE(line);
    const ProgramRun run = RunProgram(dir.path, std::string("click Button39\n") + line + "\nclose\n",
                                      "--save " + (dir.path / "my.dat").string(), /*headless=*/false);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("line 2:"), std::string::npos) << run.out;
    // A start without a save makes one, so its absence shows that the script was refused earlier.
    EXPECT_FALSE(fs::exists(dir.path / "my.dat")) << "the game never started";
  }
}

TEST(HostileProgram, AFailedSaveEndsWithItsOwnStatus) {
  TempDir dir;
  const fs::path save = dir.path / "my.dat";
  // WriteSave returns an error or nothing, so false means that the save was written.
  ASSERT_FALSE(WriteSave(save, DistinctHero(30)));
  ::chmod(save.c_str(), 0444);
  const std::string before = *FileBytes(save);
  const ProgramRun run = RunProgram(dir.path, "close\n", "--save " + save.string());
  EXPECT_EQ(run.status, 4) << run.out;
  EXPECT_NE(run.out.find("read-only"), std::string::npos) << run.out;
  // The folder is still writable, so a rename over the save would succeed in spite of its mode
  // 0444. The bytes show that the program itself held back.
  EXPECT_TRUE(FileBytes(save) == before);
}

// A display that is named but cannot be used: Qt would abort with a core dump; the game says where
// it was to open and ends as a game that cannot start, before it touched anything.
TEST(HostileProgram, ADisplayThatCannotBeUsedIsToldAndEndsAsAGameThatCannotStart) {
  TempDir dir;
  // Looks for a display number without a socket: with X5900 and X5901 present, 5902 is taken.
  int free = 5900;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(free))) ++free;
  // WAYLAND_DISPLAY is emptied in the X cases so that the desktop running the tests cannot answer
  // instead. The Wayland case points XDG_RUNTIME_DIR at the test's own folder, where no compositor
  // has a socket.
  const std::pair<const char*, std::string> displays[] = {
      {"an X display no server answers", "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY= DISPLAY=:" + std::to_string(free)},
      {"a display name that is none", "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY= DISPLAY=no-such-display"},
      {"a Wayland display no compositor answers",
       "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-compositor XDG_RUNTIME_DIR=" + dir.path.string()},
  };
  for (const auto& [what, environment] : displays) {
    SCOPED_TRACE(what);
    const ProgramRun run = RunProgram(dir.path, "close\n", "--save " + (dir.path / "my.dat").string(),
                                      /*headless=*/false, environment);
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_NE(run.out.find("the window cannot open on this display"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(dir.path / "my.dat")) << "the game started";
  }
}

TEST(HostileProgram, ARecordingThatCannotBeWrittenStopsTheStart) {
  TempDir dir;
  const SpecialFiles special(dir.path / "special");
  special.TellLeftOut();
  // A file in a folder that does not exist, a folder itself, and a FIFO. Opening a FIFO for
  // writing waits for a reader, so a program that simply opened it would be killed and give -1
  // instead of 2.
  std::vector<std::string> records = {(dir.path / "no-folder" / "rec.txt").string(), dir.path.string(),
                                      special.Fifo().string()};
  // The device is tried where NoDevices gives no reason against it.
  if (special.NoDevices().empty()) records.push_back(special.Null().string());
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    const ProgramRun run =
        RunProgram(dir.path, "close\n", "--save " + (dir.path / "my.dat").string() + " --record " + record);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("cannot record to"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(dir.path / "my.dat")) << "the game did not start";
  }
}

TEST(HostileProgram, ASaveHeldByAnotherGameIsLeftAloneWithADialogInJapanese) {
  TempDir dir;
  const fs::path save = dir.path / "my.dat";
  ASSERT_FALSE(WriteSave(save, DistinctHero(31)));
  const std::string before = *FileBytes(save);
  // Held by the test process until the end of the test, so the program meets a lock that belongs
  // to another living process.
  SaveLock first;
  ASSERT_EQ(first.Take(save), SaveLock::kTaken);  // the first game, still playing
  const ProgramRun run = RunProgram(dir.path, "close\n", "--save " + save.string());
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_NE(run.out.find("別に起動しているソラミナ★スター４が使っています"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("already playing"), std::string::npos) << "the English text on stderr: " << run.out;
  EXPECT_TRUE(FileBytes(save) == before);
  // A backup here would mean that the program had begun to save before it looked at the lock.
  EXPECT_FALSE(fs::exists(dir.path / "my.dat.bak"));
}

TEST(HostileProgram, AFifoAsTheSaveEndsTheStartAtOnce) {
  TempDir dir;
  const fs::path save = dir.path / "my.dat";
  // Opening a FIFO for reading waits for a writer, and none ever comes, so the program has to look
  // at the file's type first.
  ASSERT_EQ(mkfifo(save.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run = RunProgram(dir.path, "close\n", "--save " + save.string());
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_NE(run.out.find("not a regular file"), std::string::npos) << run.out;
  // Stricter than the 10 s limit of RunProgram: a start that waits for a while and then gives up
  // fails too.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(fs::status(save).type(), fs::file_type::fifo);
}

TEST(HostilePictures, AMissingPictureIsOneWarningOfOursAndNothingFromQt) {
  TempDir dir;
  OpenLog(dir.path / "warnings.log");
  testing::internal::CaptureStderr();
  HeadlessHost host;
  Game g(host, Paths{dir.path, dir.path / "my.dat"});
  // The same missing picture three times, so that the check at the end can tell one warning from
  // one per attempt.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(g.c("cg").LoadPicture(dir.path / "cg" / "gone.bmp"));
  mkfifo((dir.path / "pipe.bmp").c_str(), 0600);
  // This runs in the test process without a time limit, so a load that waited on the FIFO would
  // hold up the whole run.
  EXPECT_FALSE(g.c("cg").LoadPicture(dir.path / "pipe.bmp")) << "a FIFO is no picture, and never waited on";
  const std::string said = testing::internal::GetCapturedStderr();
  OpenLog({});
  ++TheTally().cases;
  // Qt's own warnings about a device that is not open begin with this class name.
  EXPECT_EQ(said.find("QIODevice"), std::string::npos) << said;
  const std::string log = FileBytes(dir.path / "warnings.log").value_or("");
  const std::string line = "picture: cannot load " + (dir.path / "cg" / "gone.bmp").string();
  EXPECT_NE(log.find(line), std::string::npos) << log;
  // The first and the last place are the same when the line stands there once; a second warning
  // would move the last one.
  EXPECT_EQ(log.find(line), log.rfind(line)) << "once: " << log;
}

// ---- music ----------------------------------------------------------------------------------------

std::string Big32(unsigned v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
// Builds a 14-byte header and a single track chunk, whatever `tracks` says, so a header can
// promise more than follows. The chunk's name is at offset 14, its length at 18 and its data from
// 22; the cases below cut and patch at these offsets. The last two header bytes, 0x01E0, are 480
// ticks to a quarter note.
std::string Midi(const std::string& track, int tracks = 1, int format = 0) {
  return "MThd" + Big32(6) + std::string{0, char(format), 0, char(tracks), 0x01, char(0xE0)} + "MTrk" +
         Big32(static_cast<unsigned>(track.size())) + track;
}
// Key 60 on at once with velocity 100, and off 0x60 = 96 ticks later. Written as a list of
// characters because a string literal would end at its first zero byte.
const std::string kNote = {0x00, char(0x90), 60, 100, 0x60, char(0x80), 60, 0};
const std::string kEnd = {0x00, char(0xFF), 0x2F, 0x00};

TEST(HostileMusic, OnlyWellFormedMidiFilesReachTheMixer) {
  struct Case {
    const char* what;
    std::string bytes;
    bool playable;
  };
  // With kNote and kEnd the track holds 12 bytes. Cutting at 24 leaves two of them, and the patch
  // at 18 claims 1073741824. In the running status case, 62 and 100 follow a delta of 0x10 without
  // a status byte and reuse 0x90. The length that never ends has the continuation bit in all four
  // bytes, the most that MIDI allows.
  const Case cases[] = {
      {"a note and the end", Midi(kNote + kEnd), true},
      {"running status", Midi(std::string{0x00, char(0x90), 60, 100, 0x10, 62, 100} + kEnd), true},
      {"empty", "", false},
      {"a text", "this is not music\n", false},
      {"RIFF-looking", "RIFF" + std::string(4, '\x10') + "RMIDdata" + std::string(64, '\x01'), false},
      {"header only", Midi("").substr(0, 14), false},
      {"no end of track", Midi(kNote), false},
      {"a track cut short", Midi(kNote + kEnd).substr(0, 24), false},
      {"a chunk longer than the file", Midi(kNote + kEnd).replace(18, 4, Big32(1u << 30)), false},
      {"data without a status", Midi(std::string{0x00, 60, 100} + kEnd), false},
      {"two tracks said, one there", Midi(kNote + kEnd, 2, 1), false},
      {"format 0 with two tracks", Midi(kNote + kEnd, 2, 0), false},
      {"a length that never ends",
       Midi(std::string{0x00, char(0xFF), 0x01, char(0xFF), char(0xFF), char(0xFF), char(0xFF)} + kEnd), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++TheTally().cases;
    // An empty result means playable; otherwise it holds the reason, which is printed when a case
    // fails.
    auto problem = MidiProblem(c.bytes);
    EXPECT_EQ(!problem, c.playable) << (problem ? *problem : "playable");
  }
  // Every piece the game ships is playable.
  for (const auto& entry : fs::directory_iterator(fs::path(SORA_TEST_GAME_DIR) / "dat"))
    if (entry.path().extension() == ".mid") {
      auto problem = MidiFileProblem(entry.path());
      EXPECT_FALSE(problem) << entry.path() << ": " << *problem;
    }
  TempDir dir;
  const SpecialFiles special(dir.path);
  EXPECT_TRUE(MidiFileProblem(special.Fifo())) << "a FIFO is no music";
  if (special.NoDevices().empty()) {
    // A zero device has no end, so a check that read the whole file first would never return.
    EXPECT_TRUE(MidiFileProblem(special.Zero())) << "a device is no music";
  }
}

class HostileSpeakers : public ::testing::Test {
 protected:
  HostileSpeakers() {
    // The disk driver writes the sound to a file, so no sound card is needed, and a delay of 0
    // keeps it from pausing between buffers. SDL reads these variables when audio is opened, so
    // they must be set before Open.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (temp.path / "out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    OpenLog(log);
  }
  ~HostileSpeakers() override {
    // Runs before the members are destroyed, so the log is closed while its folder still exists.
    OpenLog({});
    unsetenv("SDL_AUDIODRIVER");
  }
  // Opens the speakers, plays the piece for a moment and lets them go; how long going took.
  std::chrono::milliseconds PlayAndClose(const SdlAudio::Options& options, const fs::path& piece) {
    ++TheTally().cases;
    // Held by pointer so that reset() below can end the speakers at a chosen moment and be timed
    // alone.
    auto audio = std::make_unique<SdlAudio>(options);
    audio->Open();
    audio->PlayMusic(piece);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The wait ends after 3 s without failing; a piece that never settled shows in the callers'
    // checks of the log.
    while (!audio->MusicSettled() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Gives the sound a moment to run, so that the close meets speakers at work.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    audio.reset();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // This only feeds the tally; the test fails through the caller's own comparison with one
    // second.
    if (took > std::chrono::seconds(1)) ++TheTally().hangs;
    return took;
  }
  std::string Log() const { return FileBytes(log).value_or(""); }
  // Must stay above `log`, which is built from it: members are initialised in the order they are
  // declared, and both are ready before the constructor's body uses them.
  TempDir temp;
  const fs::path log = temp.path / "warnings.log";
};

TEST_F(HostileSpeakers, DamagedMusicIsToldOnceAndTheSpeakersGoAtOnce) {
  if (!fs::exists(SdlAudio::kSystemSoundFont)) GTEST_SKIP() << "no General MIDI SoundFont installed";
  const std::pair<const char*, std::string> pieces[] = {
      {"text.mid", "not music at all\n"},
      {"empty.mid", ""},
      {"riff.mid", "RIFF" + std::string(4, '\x10') + "RMIDdata" + std::string(4096, '\x01')},
  };
  testing::internal::CaptureStderr();
  for (const auto& [name, bytes] : pieces) {
    SCOPED_TRACE(name);
    std::ofstream(temp.path / name, std::ios::binary) << bytes;
    EXPECT_LT(PlayAndClose({}, temp.path / name), std::chrono::seconds(1));
  }
  const std::string said = testing::internal::GetCapturedStderr();
  // The limit covers all three pieces together, so a message repeated for each buffer would soon
  // pass it.
  EXPECT_LT(said.size(), 4000u) << "no flood on stderr";
  for (const auto& [name, bytes] : pieces) {
    EXPECT_NE(Log().find(std::string("cannot play ") + (temp.path / name).string()), std::string::npos) << Log();
  }
}

TEST_F(HostileSpeakers, SoundFontsThatAreNoneAreToldInTheLog) {
  const fs::path piece = temp.path / "piece.mid";
  std::ofstream(piece, std::ios::binary) << Midi(kNote + kEnd);
  std::ofstream(temp.path / "broken.sf2", std::ios::binary) << "RIFF\x10\x00\x00\x00sfbkLIST" << std::string(4, '\0');
  std::ofstream(temp.path / "text.sf2") << "not a SoundFont";
  // Right on the outside, damaged within: the synthesiser itself finds out, and says so once.
  std::string inside = "sfbk" + std::string(4000, '\x7f');
  // The RIFF length is little-endian: 4 + 4000 = 4004 = 0x0FA4 is written as A4 0F 00 00 and
  // matches the bytes that follow.
  std::ofstream(temp.path / "inside.sf2", std::ios::binary)
      << "RIFF" << std::string{char(inside.size()), char(inside.size() >> 8), 0, 0} << inside;
  fs::create_directory(temp.path / "folder.sf2");
  testing::internal::CaptureStderr();
  // Devices and FIFOs as the SoundFont have rows of their own (HostileSounds).
  for (const fs::path& font :
       {temp.path / "broken.sf2", temp.path / "text.sf2", temp.path / "folder.sf2", temp.path / "missing.sf2"}) {
    SCOPED_TRACE(font);
    EXPECT_LT(PlayAndClose({false, font}, piece), std::chrono::seconds(1));
    // The log grows over the whole test, so the full path of this font is looked for, not just
    // some warning.
    EXPECT_NE(Log().find(font.string()), std::string::npos) << Log();
  }
  // A second piece with the same bytes under another name, played with the same damaged font.
  std::ofstream(temp.path / "piece2.mid", std::ios::binary) << Midi(kNote + kEnd);
  EXPECT_LT(PlayAndClose({false, temp.path / "inside.sf2"}, piece), std::chrono::seconds(1));
  EXPECT_LT(PlayAndClose({false, temp.path / "inside.sf2"}, temp.path / "piece2.mid"), std::chrono::seconds(1));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_LT(said.size(), 4000u) << said;
  const std::string logged = Log();
  EXPECT_NE(logged.find("FluidSynth, playing " + piece.string()), std::string::npos) << logged;
  // The earlier fonts were tried with this piece too, so one line must be all that the whole test
  // wrote about it. The line for piece2.mid does not match, since its path differs.
  EXPECT_EQ(logged.find("FluidSynth, playing " + piece.string()), logged.rfind("FluidSynth, playing " + piece.string()))
      << "once per piece: " << logged;
}

}  // namespace
}  // namespace sora::test
