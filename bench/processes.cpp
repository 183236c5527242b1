// The figures of whole processes, each beside the bare reference window in the same run:
// start-up (exec to the first frame on the display), idle CPU on the map panel, and peak memory
// after start-up and after a run of headless battles. Needs a display (scripts/bench starts Xvfb).
//   bench_processes [IDLE_SECONDS [STARTUP_RUNS]]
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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "figure.h"

extern char** environ;

namespace sora::bench {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double NowMs() { return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count(); }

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
  std::string gameDir = SORA_BENCH_GAME_DIR;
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
                             "SORA_REPORT_FIRST_FRAME=", "QT_SCALE_FACTOR="})
      if (v.rfind(drop, 0) == 0) v.clear();
    if (!v.empty()) s.env.push_back(v);
  }
  for (const char* dir : {"config", "data", "state"}) fs::create_directories(s.work / dir);
  s.env.push_back("HOME=" + s.work.string());
  s.env.push_back("XDG_CONFIG_HOME=" + (s.work / "config").string());
  s.env.push_back("XDG_DATA_HOME=" + (s.work / "data").string());
  s.env.push_back("XDG_STATE_HOME=" + (s.work / "state").string());
  s.env.push_back("SORA_REPORT_FIRST_FRAME=1");
  return s;
}

std::vector<std::string> GameArgs(const Setup& s, const std::string& name, const std::string& script) {
  const fs::path file = s.work / (name + ".script");
  std::ofstream(file) << script;
  fs::remove(s.work / (name + ".dat"));
  return {s.program,  "--mute",     "--game-dir", s.gameDir, "--save", (s.work / (name + ".dat")).string(),
          "--script", file.string()};
}

void Fail(const std::string& what, const Child& c) { std::cerr << "bench_processes: " << what << "\n" << c.Stderr(); }

struct StartupResult {
  double gameMs = 0, bareMs = 0;
  double gameHwmKib = 0, bareHwmKib = 0;
  bool ok = false;
};

// Exec to first frame, alternating the game and the bare window; the peak memory 1 s after it.
// A first round of both is not counted: it reads their files into the page cache.
StartupResult Startup(const Setup& s, int runs) {
  std::vector<double> game, bare, gameHwm, bareHwm;
  for (int i = -1; i < runs; ++i) {
    for (bool isGame : {true, false}) {
      auto args = isGame ? GameArgs(s, "startup", "wait 1500\nclose\n") : std::vector<std::string>{s.bare, "1500"};
      Child c(args, s.env);
      auto ms = c.FirstFrame(20000);
      if (!ms) {
        Fail("no first frame reported by " + args[0], c);
        return {};
      }
      SleepMs(1000);
      if (i >= 0) {
        (isGame ? game : bare).push_back(*ms);
        (isGame ? gameHwm : bareHwm).push_back(static_cast<double>(c.StatusKib("VmHWM")));
      }
      c.Wait(10000);
    }
  }
  return {Median(game), Median(bare), Median(gameHwm), Median(bareHwm), true};
}

struct IdleResult {
  double gameCpu = 0, bareCpu = 0;
  bool ok = false;
};

// Both on screen at once for the same stretch: the game on its map panel, the bare window.
IdleResult Idle(const Setup& s, double seconds) {
  const int waitMs = static_cast<int>(seconds * 1000) + 1000;
  Child game(GameArgs(s, "idle", "click Button39\nwait " + std::to_string(waitMs) + "\nclose\n"), s.env);
  Child bare({s.bare, std::to_string(waitMs)}, s.env);
  if (!game.FirstFrame(20000)) {
    Fail("the game reported no first frame", game);
    return {};
  }
  if (!bare.FirstFrame(20000)) {
    Fail("the bare window reported no first frame", bare);
    return {};
  }
  SleepMs(500);  // the click has been handled and the map is up
  const double g0 = game.CpuSeconds(), b0 = bare.CpuSeconds();
  SleepMs(seconds * 1000);
  const double g1 = game.CpuSeconds(), b1 = bare.CpuSeconds();
  if (game.Wait(10000) != 0) Fail("the game did not end well", game);
  bare.Wait(10000);
  return {g1 - g0, b1 - b0, g0 >= 0 && g1 >= 0 && b0 >= 0 && b1 >= 0};
}

std::string Kib(double k) { return Fixed(k / 1024.0, 1) + " MiB"; }

int Main(double idleSeconds, int startupRuns) {
  Setup s = MakeSetup();
  bool ok = true;

  IdleResult idle = Idle(s, idleSeconds);
  if (!idle.ok) return 2;
  ok &= PrintFigure("idle CPU on the map", idle.gameCpu / idle.bareCpu, 2, "×", Bound::AtMost, 1.5,
                    "game ÷ bare window, CPU over " + Fixed(idleSeconds, 0) + " s: game " + Fixed(idle.gameCpu, 3) +
                        " s, bare window " + Fixed(idle.bareCpu, 3) + " s");

  StartupResult start = Startup(s, startupRuns);
  if (!start.ok) return 2;
  ok &= PrintFigure("start-up to first frame", start.gameMs / start.bareMs, 2, "×", Bound::AtMost, 1.5,
                    "game ÷ bare window, exec to first frame, median of " + std::to_string(startupRuns) + ": game " +
                        Fixed(start.gameMs, 0) + " ms, bare window " + Fixed(start.bareMs, 0) + " ms");
  ok &= PrintFigure("memory: peak RSS after start-up", start.gameHwmKib / start.bareHwmKib, 2, "×", Bound::AtMost, 1.5,
                    "game ÷ bare window, VmHWM 1 s after the first frame: game " + Kib(start.gameHwmKib) +
                        ", bare window " + Kib(start.bareHwmKib));

  long battlesRss = 0;
  Child battles({s.battles, "run", "100"}, s.env);
  if (battles.Wait(120000, &battlesRss) != 0) {
    Fail("the headless battles failed", battles);
    return 2;
  }
  ok &= PrintFigure("memory: 100 headless battles", static_cast<double>(battlesRss) / start.bareHwmKib, 2, "×",
                    Bound::AtMost, 1.5,
                    "headless run ÷ bare window, peak of the whole run " + Kib(static_cast<double>(battlesRss)) +
                        ", bare window " + Kib(start.bareHwmKib));

  std::error_code ec;
  fs::remove_all(s.work, ec);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace sora::bench

int main(int argc, char** argv) {
  const double idleSeconds = argc > 1 ? std::stod(argv[1]) : 20.0;
  const int startupRuns = argc > 2 ? std::stoi(argv[2]) : 15;
  try {
    return sora::bench::Main(idleSeconds, startupRuns);
  } catch (const std::exception& e) {
    std::cerr << "bench_processes: " << e.what() << "\n";
    return 2;
  }
}
