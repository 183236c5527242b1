#include "battle_rig.h"

#include <stdlib.h>
#include <time.h>

#include <cstdlib>
#include <stdexcept>

#include "app/handlers.h"
#include "battle/battle.h"
#include "ui/startup.h"
#include "world/world.h"

namespace sora::bench {

namespace {

std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "soramina-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

// A battle that goes on this long has stopped making progress.
constexpr int kMostRounds = 500;

}  // namespace

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::filesystem::path GameDir() {
  if (const char* dir = std::getenv("SORA_BENCH_GAME_DIR"); dir && *dir) return dir;
  return SORA_BENCH_GAME_DIR;
}

HeadlessGame::HeadlessGame(std::uint64_t seed)
    : dir_(MakeTempDir()), g(host, Paths{GameDir(), dir_ / "my.dat"}), loop(g), runner(g, host, loop) {
  host.SetWantsFrames(false);
  RegisterAllHandlers(g);
  FormCreate(g, StartOptions{seed});
  loop.StartTimers();
}

HeadlessGame::~HeadlessGame() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void HeadlessGame::Click(const std::string& name) {
  const ControlId id = g.form.Id(name);
  if (id == kNoControl || !g.form.IsShowing(id)) throw std::logic_error("cannot click " + name);
  runner.Input({InputEvent::Click, id});
}

void HeadlessGame::Move(const std::string& name) {
  const ControlId id = g.form.Id(name);
  if (id == kNoControl || !g.form.IsShowing(id)) throw std::logic_error("cannot point at " + name);
  runner.Input({InputEvent::MouseMove, id});
}

void HeadlessGame::Task(std::function<void(Game&)> task) {
  runner.Input({.type = InputEvent::Task, .task = std::move(task)});
}

BattleRig::BattleRig(HeadlessGame& game, u8 place) : game_(game), place_(place) {
  game_.Click("Button39");  // continue: the map
  game_.Task([place](Game& g) { EnterPlace(g, place); });
  if (!game_.Showing("danjyon_box")) throw std::logic_error("the dungeon did not open");
  // The developer strip's lvup: ten levels more and Hp that last, so that battles are fought to
  // their end rather than lost in the first turns.
  game_.g.Fire("Button40Click");
  hero_ = game_.g.my;
}

void BattleRig::Fight() {
  HeadlessGame& h = game_;
  h.g.my = hero_;
  // A lost battle leaves for the map; the next one starts in the dungeon again.
  if (!h.Showing("danjyon_box")) h.Task([this](Game& g) { EnterPlace(g, place_); });
  h.Task([](Game& g) { StartBattle(g); });
  static const char* const kTargets[] = {"e1", "e2", "e3", "e4"};
  int round = 0;
  for (; round < kMostRounds && h.Showing("battle_box"); ++round) {
    const double start = ThreadCpuSeconds();
    h.Click("w1_b");
    h.Move("w1");
    h.Click("w1");
    if (h.Showing("e_who_box")) {
      for (const char* t : kTargets) {
        if (h.Showing(t)) {
          h.Click(t);
          break;
        }
      }
    }
    if (h.Showing("battle_box")) {
      ++tally_.cycles;
      tally_.cycleSeconds += ThreadCpuSeconds() - start;
    }
  }
  if (round == kMostRounds) ++tally_.unfinished;
  if (!h.Showing("danjyon_box")) ++tally_.lost;
  ++tally_.battles;
  h.host.ClearTranscript();
}

}  // namespace sora::bench
