// The figures of whole processes as a player runs them, each beside a bare reference in the same
// run: start-up (exec to the first frame painted on the display, muted and with sound), idle CPU on
// the map panel (muted and with the music playing), peak and private memory after long windowed
// play (muted and with sound), and a run of headless battles. Needs a display that does not reset between clients
// (scripts/bench starts Xvfb with -noreset; the paint watch stays connected throughout too).
//   bench_processes [IDLE_SECONDS [STARTUP_RUNS [PLAY_MINUTES [IDLE_PAIRS]]]]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "figure.h"
#include "paint_watch.h"

extern char** environ;

namespace sora::bench {
namespace {

namespace fs = std::filesystem;

void SleepMs(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A child process with its stderr on a pipe: its first-frame report, its CPU clock, its memory.
class Child {
 public:
  Child(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    spawnedMs_ = NowMs();
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    err_ = fds[0];
    if (rc != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(rc));
    clock_getcpuclockid(pid_, &cpuClock_);
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (err_ >= 0) close(err_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Milliseconds from the spawn to the first frame the child reported, or nullopt on a timeout.
  std::optional<double> FirstFrame(double timeoutMs) {
    const double until = NowMs() + timeoutMs;
    while (NowMs() < until) {
      const std::size_t at = text_.find("first frame at monotonic ");
      if (at != std::string::npos && text_.find(" ms", at + 25) != std::string::npos)
        return std::stod(text_.substr(at + 25)) - spawnedMs_;
      if (!ReadSome(until - NowMs())) break;
    }
    return std::nullopt;
  }
  // The whole process's CPU time so far, every thread counted.
  double CpuSeconds() const {
    timespec t{};
    if (clock_gettime(cpuClock_, &t) != 0) return -1;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  long StatusKib(const std::string& key) const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
  }
  // Its private memory (USS): the pages in memory that no other process shares, clean and
  // dirty; -1 where the kernel does not tell it.
  long PrivateKib() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/smaps_rollup");
    long kib = -1;
    for (std::string line; std::getline(in, line);)
      for (const char* key : {"Private_Clean:", "Private_Dirty:"})
        if (line.rfind(key, 0) == 0) kib = std::max(kib, 0L) + std::stol(line.substr(std::strlen(key)));
    return kib;
  }
  // Waits for the exit (killing the child after timeoutMs); the exit status and its peak RSS.
  int Wait(double timeoutMs, long* maxRssKib = nullptr) {
    const double until = NowMs() + timeoutMs;
    while (NowMs() < until && ReadSome(until - NowMs())) {
    }
    int status = 0;
    rusage usage{};
    pid_t done = 0;
    while ((done = wait4(pid_, &status, WNOHANG, &usage)) == 0 && NowMs() < until) SleepMs(5);
    if (done == 0) {
      std::cerr << "bench_processes: " << pid_ << " did not end; stopped\n";
      kill(pid_, SIGKILL);
      wait4(pid_, &status, 0, &usage);
    }
    reaped_ = true;
    if (maxRssKib) *maxRssKib = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  const std::string& Stderr() const { return text_; }
  int Pid() const { return pid_; }
  double SpawnedMs() const { return spawnedMs_; }
  // Asks it to end the ordinary way (the game saves and closes its window).
  void Terminate() const { kill(pid_, SIGTERM); }

 private:
  // Reads what stderr has; false at its end or when nothing came in time.
  bool ReadSome(double timeoutMs) {
    pollfd p{err_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::max(1.0, timeoutMs))) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(err_, buf, sizeof buf);
    if (n <= 0) return false;
    text_.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  pid_t pid_ = -1;
  int err_ = -1;
  clockid_t cpuClock_{};
  double spawnedMs_ = 0;
  std::string text_;
  bool reaped_ = false;
};

struct Setup {
  fs::path work;  // scripts, saves, and the children's home
  std::vector<std::string> env;
  std::string program = SORA_BENCH_PROGRAM;
  std::string bare = SORA_BENCH_BARE_WINDOW;
  std::string battles = SORA_BENCH_BATTLES;
  std::string barePlayer = SORA_BENCH_BARE_MUSIC;
  std::string gameDir = SORA_BENCH_GAME_DIR;
  std::string soundFont = SORA_BENCH_SOUNDFONT;
  // The piece on the title panel and the map (the shipped hero has the music on).
  std::string mapPiece = std::string(SORA_BENCH_GAME_DIR) + "/dat/claping.mid";
};

Setup MakeSetup() {
  Setup s;
  std::string pattern = (fs::temp_directory_path() / "soramina-processes-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  s.work = pattern;
  // The children keep their settings and logs in the work folder, not in the player's.
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    for (const char* drop : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_STATE_HOME=", "QT_QPA_PLATFORM=",
                             "SORA_REPORT_FIRST_FRAME=", "QT_SCALE_FACTOR=", "SDL_AUDIODRIVER="})
      if (v.rfind(drop, 0) == 0) v.clear();
    if (!v.empty()) s.env.push_back(v);
  }
  for (const char* dir : {"config", "data", "state"}) fs::create_directories(s.work / dir);
  s.env.push_back("HOME=" + s.work.string());
  s.env.push_back("XDG_CONFIG_HOME=" + (s.work / "config").string());
  s.env.push_back("XDG_DATA_HOME=" + (s.work / "data").string());
  s.env.push_back("XDG_STATE_HOME=" + (s.work / "state").string());
  s.env.push_back("SORA_REPORT_FIRST_FRAME=1");
  // SDL's dummy device takes the sound at the pace of a real one, and plays it nowhere.
  s.env.push_back("SDL_AUDIODRIVER=dummy");
  return s;
}

enum class Sound { Muted, On };

// A first start copies the shipped save into place; a returning player's start reads the save
// an earlier start left.
enum class Save { Fresh, Kept };

std::vector<std::string> GameArgs(const Setup& s, const std::string& name, const std::string& script, Sound sound,
                                  Save save = Save::Fresh) {
  const fs::path file = s.work / (name + ".script");
  std::ofstream(file) << script;
  if (save == Save::Fresh) fs::remove(s.work / (name + ".dat"));
  std::vector<std::string> args{s.program,  "--game-dir", s.gameDir, "--save", (s.work / (name + ".dat")).string(),
                                "--script", file.string()};
  if (sound == Sound::Muted) args.push_back("--mute");
  return args;
}

// The bare window: with one Japanese line in each of the game's faces, or none; playing the
// piece from its first frame on, or silent.
std::vector<std::string> BareArgs(const Setup& s, bool text, Sound sound, int quitAfterMs) {
  std::vector<std::string> args{s.bare};
  if (text) args.push_back("--text");
  if (sound == Sound::On) args.insert(args.end(), {"--music", s.soundFont, s.mapPiece});
  args.push_back(std::to_string(quitAfterMs));
  return args;
}

void Fail(const std::string& what, const Child& c) { std::cerr << "bench_processes: " << what << "\n" << c.Stderr(); }

// Exec to the first frame on the display, as the X server saw the window painted into and as
// the program itself reported it.
struct StartupTimes {
  std::vector<double> painted, reported;
};

struct StartupResult {
  StartupTimes game[2], bare[2];  // by Sound
  bool ok = false;
};

// Rounds of four starts each (the game muted, the bare text window, the game with sound, the
// bare text window with the music player), one after the other. A first round is not counted:
// it reads their files into the page cache, and leaves the save each later start of the game
// reads, as a returning player's does.
StartupResult Startup(const Setup& s, PaintWatch& watch, int runs) {
  StartupResult r;
  for (int i = -1; i < runs; ++i) {
    for (Sound sound : {Sound::Muted, Sound::On}) {
      for (bool isGame : {true, false}) {
        auto args =
            isGame ? GameArgs(s, "startup", "wait 60000\nclose\n", sound, Save::Kept) : BareArgs(s, true, sound, 60000);
        Child c(args, s.env);
        auto reported = c.FirstFrame(20000);
        auto painted = watch.FirstPaint(c.Pid(), 5000);
        if (!reported || !painted) {
          Fail(std::string("no first frame ") + (reported ? "seen on the display" : "reported") + " by " + args[0], c);
          return {};
        }
        if (sound == Sound::On) SleepMs(300);  // the speakers open after the first frame; let them
        c.Terminate();
        c.Wait(10000);
        if (i < 0) continue;
        StartupTimes& t = (isGame ? r.game : r.bare)[static_cast<int>(sound)];
        t.painted.push_back(*painted - c.SpawnedMs());
        t.reported.push_back(*reported);
      }
    }
  }
  r.ok = true;
  return r;
}

struct IdleResult {
  // By Sound: each round's CPU of the game and of its floor, and the median of their ratios.
  std::vector<double> gameCpu[2], bareCpu[2];
  double ratio[2] = {};
  bool ok = false;
};

// The idle CPU of the game on its map panel beside its floor's, in pairs of runs one after the
// other: the game muted and with its music, side by side, then the text-free bare window silent
// and with the music player, side by side, for the same stretch; the next round the same again.
// A pair shares the machine's load of its moment, which the shared machine changes from minute
// to minute.
IdleResult Idle(const Setup& s, double seconds, int rounds) {
  const int waitMs = static_cast<int>(seconds * 1000) + 4000;
  const std::string script = "click Button39\nwait " + std::to_string(waitMs) + "\nclose\n";
  IdleResult r;
  std::vector<double> ratios[2];
  for (int round = 0; round < rounds; ++round) {
    double cpu[2][2] = {};  // [is the game][sound]
    for (bool isGame : {true, false}) {
      std::vector<std::unique_ptr<Child>> side;
      for (Sound sound : {Sound::Muted, Sound::On})
        side.push_back(std::make_unique<Child>(
            isGame ? GameArgs(s, sound == Sound::On ? "idle-sound" : "idle-muted", script, sound)
                   : BareArgs(s, false, sound, waitMs),
            s.env));
      for (auto& c : side)
        if (!c->FirstFrame(20000)) {
          Fail("no first frame from " + std::to_string(c->Pid()), *c);
          return {};
        }
      SleepMs(2500);  // the click has been handled, the map is up and the music has started
      double from[2];
      for (int i = 0; i < 2; ++i) from[i] = side[static_cast<std::size_t>(i)]->CpuSeconds();
      SleepMs(seconds * 1000);
      for (int i = 0; i < 2; ++i) cpu[isGame][i] = side[static_cast<std::size_t>(i)]->CpuSeconds() - from[i];
      for (auto& c : side)
        if (c->Wait(20000) != 0 && isGame) Fail("the game did not end well", *c);
    }
    for (int i = 0; i < 2; ++i) {
      if (cpu[1][i] <= 0 || cpu[0][i] <= 0) return {};
      r.gameCpu[i].push_back(cpu[1][i]);
      r.bareCpu[i].push_back(cpu[0][i]);
      ratios[i].push_back(cpu[1][i] / cpu[0][i]);
    }
  }
  for (int i = 0; i < 2; ++i) r.ratio[i] = Median(ratios[i]);
  r.ok = rounds > 0;
  return r;
}

// A round of play that goes the same way whatever the hero meets: clicks on what is not showing
// are not taken, and the questions that come are answered No by the paint watch closing them.
// The inn, home and back, then a dungeon: steps forward and back (an enemy comes now and then),
// each followed by an attack, which is taken only in a battle.
std::string PlayRound() {
  std::string r =
      "click Button14\nwait 500\nclick Button19\nwait 500\nclick Button26\nwait 2000\nclick Button20\nwait 500\n"
      "click Button15\nwait 500\n"
      "click Button23\nwait 1500\nclick Button24\nwait 1500\n"
      "click map2\nwait 3000\n";
  const std::string attack = "click w1_b\nwait 300\nmove w1\nclick w1\nwait 300\nclick e1\nwait 1500\n";
  for (int step = 0; step < 25; ++step) r += "click Button27\nwait 800\n" + attack;
  for (int back = 0; back < 30; ++back) r += "click Button16\nwait 800\n" + attack;
  return r;
}

struct PlayResult {
  double gameHwmKib[2] = {}, bareHwmKib[2] = {};                  // by Sound
  double textHwmKib = 0;                                          // the bare window with text, for comparison
  double gameUssKib[2] = {}, bareUssKib[2] = {}, textUssKib = 0;  // private memory at the end
  int questionsClosed = 0;
  bool ok = false;
};

// The game played in its window for a while, muted and with sound, beside the text-free bare
// window silent and playing the map's piece for as long; the peak memory of each at the end.
PlayResult Play(const Setup& s, PaintWatch& watch, double minutes) {
  const double playMs = minutes * 60000;
  std::string script = "click Button39\nwait 500\n";
  const std::string round = PlayRound();
  std::size_t roundMs = 0;
  for (std::size_t at = round.find("wait "); at != std::string::npos; at = round.find("wait ", at + 5))
    roundMs += std::stoul(round.substr(at + 5));
  for (double ms = 0; ms < playMs; ms += static_cast<double>(roundMs)) script += round;
  script += "wait 600000\nclose\n";  // closed by the bench at the end of the stretch
  std::vector<std::unique_ptr<Child>> game, bare;
  for (Sound sound : {Sound::Muted, Sound::On}) {
    game.push_back(
        std::make_unique<Child>(GameArgs(s, sound == Sound::On ? "play-sound" : "play-muted", script, sound), s.env));
    bare.push_back(std::make_unique<Child>(BareArgs(s, false, sound, static_cast<int>(playMs) + 600000), s.env));
  }
  bare.push_back(std::make_unique<Child>(BareArgs(s, true, Sound::Muted, static_cast<int>(playMs) + 600000), s.env));
  for (auto& c : game) {
    if (!c->FirstFrame(20000)) {
      Fail("the game reported no first frame", *c);
      return {};
    }
    watch.CloseExtraWindowsOf(c->Pid());
  }
  for (auto& c : bare)
    if (!c->FirstFrame(20000)) {
      Fail("the bare window reported no first frame", *c);
      return {};
    }
  SleepMs(playMs);
  PlayResult r;
  for (int i = 0; i < 2; ++i) {
    r.gameHwmKib[i] = static_cast<double>(game[i]->StatusKib("VmHWM"));
    r.bareHwmKib[i] = static_cast<double>(bare[i]->StatusKib("VmHWM"));
    r.gameUssKib[i] = static_cast<double>(game[i]->PrivateKib());
    r.bareUssKib[i] = static_cast<double>(bare[i]->PrivateKib());
  }
  r.textHwmKib = static_cast<double>(bare[2]->StatusKib("VmHWM"));
  r.textUssKib = static_cast<double>(bare[2]->PrivateKib());
  r.questionsClosed = watch.ExtraWindowsClosed();
  for (auto& list : {&game, &bare})
    for (auto& c : *list) c->Terminate();
  r.ok = true;
  for (auto& c : game)
    if (c->Wait(20000) != 0) {
      Fail("the game did not end well", *c);
      r.ok = false;
    }
  for (auto& c : bare) c->Wait(20000);
  for (int i = 0; i < 2; ++i) r.ok &= r.gameHwmKib[i] > 0 && r.bareHwmKib[i] > 0 && r.gameUssKib[i] > 0;
  r.ok &= r.textUssKib > 0;
  return r;
}

// The 16-bit samples SDL's disk device wrote, from the first that is not silent.
std::vector<std::int16_t> Heard(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; });
  first -= (first - samples.begin()) % 2;  // from a left sample
  return {first, samples.end()};
}

struct RenderResult {
  double seconds = 0, identical = 0;  // the stretch compared, and the share of equal samples in it
  bool ok = false;
};

// The game's music on its title panel and the bare music player's, each written by SDL's disk
// device: the floor of the sound figures must be the same synthesiser's work.
RenderResult CompareRenders(const Setup& s) {
  auto env = s.env;
  std::erase(env, std::string("SDL_AUDIODRIVER=dummy"));
  env.push_back("SDL_AUDIODRIVER=disk");
  const fs::path gameFile = s.work / "game.raw", bareFile = s.work / "bare.raw";
  auto gameEnv = env, bareEnv = env;
  gameEnv.push_back("SDL_DISKAUDIOFILE=" + gameFile.string());
  bareEnv.push_back("SDL_DISKAUDIOFILE=" + bareFile.string());
  Child game(GameArgs(s, "render", "wait 4000\nclose\n", Sound::On), gameEnv);
  Child bare({s.barePlayer, s.soundFont, s.mapPiece, "5"}, bareEnv);
  if (game.Wait(30000) != 0 || bare.Wait(30000) != 0) {
    Fail("the game or the bare music player did not end well", game);
    return {};
  }
  const auto g = Heard(gameFile), b = Heard(bareFile);
  const std::size_t n = std::min({g.size(), b.size(), std::size_t{44100 * 2 * 3}});
  if (n < 44100 * 2) {
    std::cerr << "bench_processes: less than a second of music was heard (game " << g.size() << ", bare " << b.size()
              << " samples)\n";
    return {};
  }
  std::size_t same = 0;
  for (std::size_t i = 0; i < n; ++i) same += g[i] == b[i];
  return {static_cast<double>(n) / (44100 * 2), static_cast<double>(same) / static_cast<double>(n), true};
}

std::string Kib(double k) { return Fixed(k / 1024.0, 1) + " MiB"; }

int Main(double idleSeconds, int startupRuns, double playMinutes, int idleRounds) {
  Setup s = MakeSetup();
  PaintWatch watch;  // connected throughout: the display never resets between the children
  bool ok = true;

  RenderResult render = CompareRenders(s);
  if (!render.ok) return 2;
  ok &= PrintFigure("music: same samples as bare player", render.identical * 100, 1, "%", Bound::AtLeast, 99.0,
                    "the game's title music and the bare music player's, both on SDL's disk device, " +
                        Fixed(render.seconds, 1) +
                        " s compared from the first sound: the sound floors below play "
                        "the same synthesiser's work");

  IdleResult idle = Idle(s, idleSeconds, idleRounds);
  if (!idle.ok) return 2;
  auto cpus = [](const std::vector<double>& game, const std::vector<double>& bare) {
    std::string text;
    for (std::size_t i = 0; i < game.size(); ++i)
      text += (i ? ", " : "") + Fixed(game[i], 3) + " s against " + Fixed(bare[i], 3) + " s";
    return text;
  };
  const std::string over = "CPU over " + Fixed(idleSeconds, 0) + " s, the median of " + std::to_string(idleRounds) +
                           " pairs of runs one after the other (game, then floor): ";
  ok &= PrintFigure("idle CPU on the map, muted", idle.ratio[0], 2, "×", Bound::AtMost, 1.5,
                    "game ÷ bare window, " + over + cpus(idle.gameCpu[0], idle.bareCpu[0]));
  ok &= PrintFigure("idle CPU on the map, music", idle.ratio[1], 2, "×", Bound::AtMost, 1.2,
                    "game with its music ÷ bare window with the bare music player (same SoundFont, device and "
                    "piece), " +
                        over + cpus(idle.gameCpu[1], idle.bareCpu[1]));

  StartupResult start = Startup(s, watch, startupRuns);
  if (!start.ok) return 2;
  for (Sound sound : {Sound::Muted, Sound::On}) {
    const int k = static_cast<int>(sound);
    const StartupTimes& g = start.game[k];
    const StartupTimes& b = start.bare[k];
    const double painted = Median(g.painted) / Median(b.painted), reported = Median(g.reported) / Median(b.reported);
    ok &= PrintFigure(
        sound == Sound::On ? "exec to first painted frame, sound" : "exec to first painted frame, muted", painted, 2,
        "×", Bound::AtMost, 1.05,
        std::string("game ÷ bare window with a Japanese line in each face (making the game's choices: no input "
                    "method, no dbus-launch looked for, the game's font configuration)") +
            (sound == Sound::On ? " and the bare music player after its first frame" : "") +
            ", the game reading the save of an earlier start, first damage the X server reported on the window, median of " +
            std::to_string(startupRuns) + ": game " + Fixed(Median(g.painted), 1) + " ms, bare " +
            Fixed(Median(b.painted), 1) + " ms; as the programs reported it " + Fixed(reported, 2) + " × (" +
            Fixed(Median(g.reported), 1) + " ms, " + Fixed(Median(b.reported), 1) + " ms)");
  }

  if (playMinutes > 0) {
    PlayResult play = Play(s, watch, playMinutes);
    if (!play.ok) return 2;
    const std::string after = Fixed(playMinutes, 0) + " minutes of scripted windowed play";
    ok &=
        PrintFigure("peak RSS after play, muted", play.gameHwmKib[0] / play.bareHwmKib[0], 2, "×", Bound::AtMost, 1.5,
                    "game ÷ bare window, VmHWM after " + after + " (" + std::to_string(play.questionsClosed) +
                        " questions answered No): game " + Kib(play.gameHwmKib[0]) + ", bare window " +
                        Kib(play.bareHwmKib[0]) + " (with a Japanese line in each face: " + Kib(play.textHwmKib) + ")");
    ok &= PrintFigure("peak RSS after play, sound", play.gameHwmKib[1] / play.bareHwmKib[1], 2, "×", Bound::AtMost, 1.3,
                      "game with sound ÷ bare window with the bare music player playing for as long, VmHWM after " +
                          after + ": game " + Kib(play.gameHwmKib[1]) + ", bare " + Kib(play.bareHwmKib[1]));
    ok &= PrintFigure("private memory after play, muted", play.gameUssKib[0] / play.textUssKib, 2, "×", Bound::AtMost,
                      1.5,
                      "game ÷ bare window with a Japanese line in each face, USS (private clean and dirty pages, "
                      "/proc/PID/smaps_rollup) at the end of " +
                          after + ": game " + Kib(play.gameUssKib[0]) + ", bare window with text " +
                          Kib(play.textUssKib) + " (text-free: " + Kib(play.bareUssKib[0]) + "); with sound: game " +
                          Kib(play.gameUssKib[1]) + ", bare window with the music player " + Kib(play.bareUssKib[1]));
  }

  long battlesRss = 0;
  Child battles({s.battles, "run", "100"}, s.env);
  if (battles.Wait(120000, &battlesRss) != 0) {
    Fail("the headless battles failed", battles);
    return 2;
  }
  // The bare window's own peak beside it, read alone.
  Child reference(BareArgs(s, false, Sound::Muted, 1000), s.env);
  long bareRss = 0;
  if (!reference.FirstFrame(20000)) {
    Fail("the bare window reported no first frame", reference);
    return 2;
  }
  reference.Wait(10000, &bareRss);
  ok &= PrintFigure("memory: 100 headless battles", static_cast<double>(battlesRss) / static_cast<double>(bareRss), 2,
                    "×", Bound::AtMost, 1.5,
                    "headless run ÷ bare window, peak of the whole run " + Kib(static_cast<double>(battlesRss)) +
                        ", bare window " + Kib(static_cast<double>(bareRss)));

  std::error_code ec;
  fs::remove_all(s.work, ec);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace sora::bench

int main(int argc, char** argv) {
  const double idleSeconds = argc > 1 ? std::stod(argv[1]) : 20.0;
  const int startupRuns = argc > 2 ? std::stoi(argv[2]) : 15;
  const double playMinutes = argc > 3 ? std::stod(argv[3]) : 10.0;
  const int idleRounds = argc > 4 ? std::stoi(argv[4]) : 3;
  try {
    return sora::bench::Main(idleSeconds, startupRuns, playMinutes, idleRounds);
  } catch (const std::exception& e) {
    std::cerr << "bench_processes: " << e.what() << "\n";
    return 2;
  }
}
