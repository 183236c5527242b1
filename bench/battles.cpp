// Battles on the headless host: virtual time, no frames.
//   bench_battles runner  the shipped runner (soramina4 --headless --script) on scripts of 100,
//                         1,000 and 10,000 battles: its peak memory and whole turn cycles a second
//   bench_battles run N   fights N battles in this process and exits (its peak is read by its parent)
//   bench_battles script N FILE [long]  writes the runner's script of N battles (long ones: the
//                         hero's spirit held at 0), for profiling it
//                         (soramina4 --headless --dev --seed 4 --script FILE)
#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "battle_rig.h"
#include "figure.h"

namespace sora::bench {
namespace {

constexpr std::uint64_t kSeed = 4;
constexpr u8 kPlace = 4;  // from place 4 on, up to four enemies come

// A line of /proc/self/status, in KiB.
long StatusKib(const std::string& key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  return -1;
}

std::filesystem::path MakeWorkDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "soramina-runner-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

// The figures are for one core: the process stays on the one it started on.
void StayOnOneCore() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}

std::string Tally(const BattleTally& t) {
  return std::to_string(t.battles) + " battles, " + std::to_string(t.cycles) + " cycles, " + std::to_string(t.lost) +
         " lost, " + std::to_string(t.unfinished) + " unfinished";
}

// A run of the shipped program on a script, measured from outside.
struct RunnerRun {
  long battles = 0;
  BattleTally tally;
  std::int64_t lines = 0;
  double cpuSeconds = 0;  // user and system time of the whole process, every thread
  long peakRssKib = 0;    // the kernel's peak resident size of the process
};

// Fights that many battles here, writing them as a script.
RunnerRun WriteScript(long battles, const std::filesystem::path& script, bool longBattles = false) {
  RunnerRun r;
  r.battles = battles;
  std::ofstream out(script);
  HeadlessGame game(kSeed, /*dev=*/true);
  ScriptedBattles rig(game, kPlace, out, longBattles);
  for (long i = 0; i < battles; ++i) rig.Fight();
  rig.Finish();
  r.tally = rig.tally();
  r.lines = rig.lines();
  if (!out) throw std::runtime_error("cannot write " + script.string());
  return r;
}

// One play of the script by the shipped runner on a save of its own, on this core, its transcript
// streamed to /dev/null: the CPU time of the whole process and its peak resident size.
std::pair<double, long> PlayShipped(const std::filesystem::path& script, const std::filesystem::path& save) {
  const std::string seed = std::to_string(kSeed), gameDir = GameDir().string();
  const std::vector<std::string> args = {SORA_BENCH_PROGRAM, "--headless", "--dev",  "--seed",      seed,
                                         "--game-dir",       gameDir,      "--save", save.string(), "--script",
                                         script.string()};
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the runner did not replay " + script.string() + " (status " + std::to_string(status) +
                             ")");
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

// Writes the script of that many battles, fighting them here, then plays it three times with the
// shipped runner: the least CPU time (the machine is shared) and the largest peak.
RunnerRun RunShipped(long battles, const std::filesystem::path& work, bool longBattles = false) {
  const std::filesystem::path script = work / ((longBattles ? "long" : "battles") + std::to_string(battles) + ".txt");
  RunnerRun r = WriteScript(battles, script, longBattles);
  for (int play = 0; play < 3; ++play) {
    // A save of its own for each play: a save left by another would start another game.
    const auto [cpu, peak] = PlayShipped(script, work / (script.stem().string() + "-" + std::to_string(play) + ".dat"));
    r.cpuSeconds = play == 0 ? cpu : std::min(r.cpuSeconds, cpu);
    r.peakRssKib = std::max(r.peakRssKib, peak);
  }
  std::filesystem::remove(script);
  return r;
}

double Mib(long kib) { return static_cast<double>(kib) / 1024.0; }

int Runner() {
  StayOnOneCore();  // the runner started from here stays on this core too
  const std::filesystem::path work = MakeWorkDir();
  std::vector<RunnerRun> runs;
  for (long n : {100L, 1000L, 10000L}) runs.push_back(RunShipped(n, work));
  const RunnerRun longMid = RunShipped(1000, work, true), longLarge = RunShipped(10000, work, true);
  std::filesystem::remove_all(work);
  const RunnerRun &small = runs[0], &mid = runs[1], &large = runs[2];
  bool ok = PrintFigure("runner: peak RSS 1,000→10,000 battles", static_cast<double>(large.peakRssKib - mid.peakRssKib),
                        0, "KiB", Bound::AtMost, 1024,
                        "soramina4 --headless --script, peak RSS from wait4 (the largest of 3 plays): " +
                            Fixed(Mib(small.peakRssKib), 1) + " / " + Fixed(Mib(mid.peakRssKib), 1) + " / " +
                            Fixed(Mib(large.peakRssKib), 1) + " MiB at 100 / 1,000 / 10,000 battles; script " +
                            std::to_string(large.lines) + " lines");
  // The 9,000 battles the 10,000-battle run has beyond the 1,000-battle one, so start-up is
  // left out: short battles (an enemy or two falls to each flick) and long ones (the hero's
  // spirit held at 0, so each enemy takes many flicks).
  auto cycles = [](const char* name, const RunnerRun& from, const RunnerRun& to, double target) {
    const BattleTally extra = to.tally - from.tally;
    const double cpu = to.cpuSeconds - from.cpuSeconds;
    return PrintFigure(
        std::string("runner: turn cycles/s, ") + name, static_cast<double>(extra.cycles) / cpu, 0, "/s", Bound::AtLeast,
        target,
        "every round of 9,000 battles (the last too) ÷ their CPU in soramina4 (the least of 3 plays), one core: the "
        "step that meets the battle, its encounter and end, the hero set back, the script read and the transcript "
        "written to /dev/null; " +
            Tally(extra) + " in " + Fixed(cpu, 2) + " s (" + Fixed(from.cpuSeconds, 2) + " s for 1,000, " +
            Fixed(to.cpuSeconds, 2) + " s for 10,000)");
  };
  ok &= cycles("long battles", longMid, longLarge, 250000);
  ok &= cycles("short battles", mid, large, 40000);
  return ok ? 0 : 1;
}

int Run(long battles) {
  HeadlessGame game(kSeed);
  BattleRig rig(game, kPlace);
  for (long i = 0; i < battles; ++i) rig.Fight();
  std::cout << Tally(rig.tally()) << "; VmHWM " << StatusKib("VmHWM") << " KiB\n";
  return 0;
}

}  // namespace
}  // namespace sora::bench

int main(int argc, char** argv) {
  // Text on the battle picture needs Qt's fonts, without any display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "runner") return sora::bench::Runner();
    if (mode == "script" && argc > 3) {
      const bool longBattles = argc > 4 && std::string(argv[4]) == "long";
      const auto r = sora::bench::WriteScript(std::stol(argv[2]), argv[3], longBattles);
      std::cout << sora::bench::Tally(r.tally) << "; " << r.lines << " lines\n";
      return 0;
    }
    if (mode == "run" && argc > 2) return sora::bench::Run(std::stol(argv[2]));
  } catch (const std::exception& e) {
    std::cerr << "bench_battles: " << e.what() << "\n";
    return 2;
  }
  std::cerr << "usage: bench_battles runner | run N | script N FILE [long]\n";
  return 2;
}
