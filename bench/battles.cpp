// Battles on the headless host, the way a script fights them: virtual time, no frames.
//   bench_battles speed [SECONDS]  enemy-and-ally turn cycles per second on one core
//   bench_battles memory           resident and heap memory after 100 and after 1000 battles
//   bench_battles run N            fights N battles and exits (its peak is read by its parent)
#include <malloc.h>
#include <sched.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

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

// Bytes the allocator has handed out and not had back.
double HeapInUseKib() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / 1024.0;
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

int Speed(double seconds) {
  StayOnOneCore();
  HeadlessGame game(kSeed);
  BattleRig rig(game, kPlace);
  for (int i = 0; i < 50; ++i) rig.Fight();  // warm: every picture decoded, every buffer grown
  const BattleTally before = rig.tally();
  const auto wall0 = std::chrono::steady_clock::now();
  const double cpu0 = ThreadCpuSeconds();
  double cpu = 0;
  while ((cpu = ThreadCpuSeconds() - cpu0) < seconds) rig.Fight();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const BattleTally t = rig.tally() - before;
  // A cycle: the hero's group, technique and target clicks, the technique, every enemy's turn and
  // the allies' turn up to the command panel. Encounters and the ends of battles come on top.
  const double perCycleUs = t.cycleSeconds / static_cast<double>(t.cycles) * 1e6;
  bool ok = PrintFigure("headless: turn cycles per second", static_cast<double>(t.cycles) / t.cycleSeconds, 0, "/s",
                        Bound::AtLeast, 20000,
                        Fixed(perCycleUs, 1) + " µs a cycle; whole battles " + Fixed(t.battles / cpu, 0) + " /s (" +
                            Fixed(cpu / t.battles * 1e6, 0) + " µs each, encounter and end included); " + Tally(t) +
                            " in " + Fixed(cpu, 2) + " s CPU, " + Fixed(wall, 2) + " s wall");
  return ok ? 0 : 1;
}

int Memory() {
  HeadlessGame game(kSeed);
  BattleRig rig(game, kPlace);
  for (int i = 0; i < 100; ++i) rig.Fight();
  const long rss100 = StatusKib("VmRSS"), hwm100 = StatusKib("VmHWM");
  const double heap100 = HeapInUseKib();
  for (int i = 100; i < 1000; ++i) rig.Fight();
  const long rss1000 = StatusKib("VmRSS"), hwm1000 = StatusKib("VmHWM");
  const double heap1000 = HeapInUseKib();
  // Allocator noise is a few pages; anything that grows with every battle shows far more over 900.
  bool ok = PrintFigure("memory: heap growth 100→1000", heap1000 - heap100, 0, "KiB", Bound::AtMost, 64,
                        "heap in use after 100 and 1000 battles " + Fixed(heap100, 0) + " → " + Fixed(heap1000, 0) +
                            " KiB; " + Tally(rig.tally()));
  ok &= PrintFigure("memory: RSS growth 100→1000", static_cast<double>(rss1000 - rss100), 0, "KiB", Bound::AtMost, 512,
                    "VmRSS " + std::to_string(rss100) + " → " + std::to_string(rss1000) + " KiB, VmHWM " +
                        std::to_string(hwm100) + " → " + std::to_string(hwm1000) + " KiB");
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
    if (mode == "speed") return sora::bench::Speed(argc > 2 ? std::stod(argv[2]) : 3.0);
    if (mode == "memory") return sora::bench::Memory();
    if (mode == "run" && argc > 2) return sora::bench::Run(std::stol(argv[2]));
  } catch (const std::exception& e) {
    std::cerr << "bench_battles: " << e.what() << "\n";
    return 2;
  }
  std::cerr << "usage: bench_battles speed [SECONDS] | memory | run N\n";
  return 2;
}
