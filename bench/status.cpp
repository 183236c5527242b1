// RefreshStatus per call: the status display runs it every 10 ms, so it must cost next to nothing
// when nothing changed and little when a few values did.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle_rig.h"
#include "figure.h"
#include "ui/status.h"

namespace sora::bench {
namespace {

HeadlessGame& OnTheMap() {
  static std::unique_ptr<HeadlessGame> game = [] {
    auto h = std::make_unique<HeadlessGame>(4);
    h->Click("Button39");
    return h;
  }();
  return *game;
}

// A game in battle: four enemies on the field and the command panel waiting.
HeadlessGame& InBattle() {
  static std::unique_ptr<HeadlessGame> game = [] {
    auto h = std::make_unique<HeadlessGame>(4);
    BattleRig rig(*h, 4);
    for (int i = 0; i < 100 && !(h->Showing("battle_box") && h->g.enemy[4].hp > 0); ++i) {
      h->g.my.hp = h->g.my.max_hp;
      h->Task([](Game& g) { StartBattle(g); });
    }
    if (!h->Showing("battle_box") || h->g.enemy[4].hp <= 0) throw std::runtime_error("no battle with four enemies");
    return h;
  }();
  return *game;
}

// Nothing changed since the last call: every text is already what it would write.
void BM_RefreshStatusUnchanged(benchmark::State& state) {
  Game& g = OnTheMap().g;
  RefreshStatus(g);
  for (auto _ : state) {
    RefreshStatus(g);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RefreshStatusUnchanged);

// In battle, the hero's Hp and Mp and one enemy's Hp change before every call, as they do
// between the ticks of a fight.
void BM_RefreshStatusBattle(benchmark::State& state) {
  Game& g = InBattle().g;
  const i32 hp = g.my.max_hp, mp = g.my.max_mp, enemyHp = g.enemy[2].max_hp;
  i32 n = 0;
  for (auto _ : state) {
    n = (n + 1) % 7;
    g.my.hp = hp - n;
    g.my.mp = mp - n;
    g.enemy[2].hp = enemyHp - n;
    RefreshStatus(g);
    benchmark::ClobberMemory();
  }
  g.my.hp = hp;
  g.my.mp = mp;
  g.enemy[2].hp = enemyHp;
}
BENCHMARK(BM_RefreshStatusBattle);

// The 10 ms tick as the window gets it: the refresh, then the frame of what changed.
void BM_StatusTickWithFrame(benchmark::State& state) {
  HeadlessGame& h = InBattle();
  Game& g = h.g;
  const i32 hp = g.my.max_hp;
  i32 n = 0;
  h.host.SetWantsFrames(true);
  for (auto _ : state) {
    n = (n + 1) % 7;
    g.my.hp = hp - n;
    RefreshStatus(g);
    if (g.form.Changed()) g.Repaint();
    benchmark::ClobberMemory();
  }
  h.host.SetWantsFrames(false);
  g.my.hp = hp;
}
BENCHMARK(BM_StatusTickWithFrame);

// The console table as usual, and each benchmark's time per call kept for the figure.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  KeepingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.iterations > 0)
        perCallUs[r.benchmark_name()] = r.GetAdjustedCPUTime() * 1e-3;  // ns -> µs
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perCallUs;
};

}  // namespace
}  // namespace sora::bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  sora::bench::KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The figure is the dearer of the two RefreshStatus cases.
  double worst = 0;
  std::string detail;
  for (const auto& [name, us] : reporter.perCallUs) {
    if (name.rfind("BM_RefreshStatus", 0) == 0) worst = std::max(worst, us);
    detail += (detail.empty() ? "" : ", ") + name.substr(3) + " " + sora::bench::Fixed(us, 2) + " µs";
  }
  if (reporter.perCallUs.empty()) return 1;
  bool ok = sora::bench::PrintFigure("headless: RefreshStatus per call", worst, 2, "µs", sora::bench::Bound::AtMost, 20,
                                     detail);
  return ok ? 0 : 1;
}
