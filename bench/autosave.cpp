// Saving at safe moments: each time the player comes back to the map the hero is saved, the game's
// thread taking the record and the save writer's thread doing the disk's part (a file flushed to
// disk, the backup link, the rename and the folder flushed). What the game's thread spends must
// be far under a frame of the display; the writer's time is shown beside it. Real time, on a
// save folder on the disk the build lives on (not a memory file system).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle_rig.h"
#include "figure.h"
#include "ui/autosave.h"
#include "ui/startup.h"

namespace sora::bench {
namespace {

HeadlessGame& OnTheMap() {
  static std::unique_ptr<HeadlessGame> game = [] {
    auto h = std::make_unique<HeadlessGame>(4);
    std::filesystem::create_directories(SORA_BENCH_SAVE_DIR);
    h->g.paths.saveFile = std::filesystem::path(SORA_BENCH_SAVE_DIR) / "my.dat";
    h->Click("Button39");
    return h;
  }();
  return *game;
}

// The player has just come back from a shop with something new: what the game's thread spends
// (the record taken and handed to the save writer). The writer is let finish outside the timing.
void BM_SaveAtSafeMoment(benchmark::State& state) {
  Game& g = OnTheMap().g;
  for (auto _ : state) {
    g.my.money ^= 1;
    g.save.awayFromMap = true;
    SaveAtSafeMoment(g);
    state.PauseTiming();
    if (!g.save.writer.Finish()) state.SkipWithError("the save failed");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveAtSafeMoment)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What the writer's thread spends on one save: the disk's part, off the game's thread.
void BM_WriterSave(benchmark::State& state) {
  Game& g = OnTheMap().g;
  for (auto _ : state) {
    g.my.money ^= 1;
    if (SaveHero(g)) state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_WriterSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Back on the map with nothing changed: only the comparison with the last save.
void BM_SafeMomentUnchanged(benchmark::State& state) {
  Game& g = OnTheMap().g;
  for (auto _ : state) {
    g.save.awayFromMap = true;
    SaveAtSafeMoment(g);
  }
}
BENCHMARK(BM_SafeMomentUnchanged)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Every other handler: the check that the player is not back on the map.
void BM_NoSafeMoment(benchmark::State& state) {
  Game& g = OnTheMap().g;
  for (auto _ : state) SaveAtSafeMoment(g);
}
BENCHMARK(BM_NoSafeMoment)->UseRealTime()->Unit(benchmark::kMicrosecond);

class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  KeepingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.iterations > 0) perCallUs[r.benchmark_name()] = r.GetAdjustedRealTime();  // µs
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
  auto save = reporter.perCallUs.find("BM_SaveAtSafeMoment/real_time");
  if (save == reporter.perCallUs.end()) return 1;
  std::string detail;
  for (const auto& [name, us] : reporter.perCallUs)
    detail +=
        (detail.empty() ? "" : ", ") + name.substr(3, name.find('/') - 3) + " " + sora::bench::Fixed(us, 1) + " µs";
  // A twentieth of a 60 Hz frame on the game's thread: the player cannot feel it.
  bool ok = sora::bench::PrintFigure("autosave: game thread per save", save->second / 1000, 3, "ms",
                                     sora::bench::Bound::AtMost, 0.8, detail);
  return ok ? 0 : 1;
}
