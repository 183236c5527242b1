#include "battle_rig.h"

#include <stdlib.h>
#include <time.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "app/handlers.h"
#include "battle/battle.h"
#include "platform/headless/fields.h"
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

HeadlessGame::HeadlessGame(std::uint64_t seed, bool dev)
    : dir_{MakeTempDir()}, g(host, Paths{GameDir(), dir_.path / "my.dat"}), loop(g), runner(g, host, loop) {
  host.SetWantsFrames(false);
  g.devMode = dev;
  RegisterAllHandlers(g);
  FormCreate(g, StartOptions{seed});
  loop.StartTimers();
}

HeadlessGame::Folder::~Folder() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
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
}

namespace {
// What a battle changes in the hero (and the step in the place), set back before the next one.
std::vector<std::string> HeldPaths() {
  std::vector<std::string> paths = {"my.hp",    "my.mp",   "my.max_hp", "my.max_mp", "my.sp",    "my.money", "my.lv",
                                    "my.exp",   "my.star", "my.life",   "my.luck",   "my.atk",   "my.mag",   "my.def",
                                    "my.state", "my.flee", "my.sun",    "my.water",  "my.demon", "my.angel", "d.pos"};
  for (int i = 1; i <= 24; ++i) {
    paths.push_back("my.waza[" + std::to_string(i) + "].lv");
    paths.push_back("my.waza[" + std::to_string(i) + "].exp");
  }
  return paths;
}
}  // namespace

ScriptedBattles::ScriptedBattles(HeadlessGame& game, u8 place, std::ostream& script, bool longBattles)
    : game_(game), place_(place), script_(script) {
  const std::string placeButton = "map" + std::to_string(place_);
  Do("click Button39");  // continue: the map
  // The place's button shows once its flag is set and the status has been refreshed.
  Do("set my.flag[" + std::to_string(place_) + "] 1");
  ClickWhenShown(placeButton);
  if (!game_.Showing("danjyon_box")) throw std::logic_error("the dungeon did not open");
  // The developer strip's lvup: ten levels more and Hp that last, so that battles are fought to
  // their end rather than lost in the first turns.
  Do("click Button40");
  if (longBattles) Do("set my.sp 0");
  for (const std::string& path : HeldPaths()) hero_.emplace_back(path, *GetField(game_.g, path));
}

void ScriptedBattles::Do(const std::string& line) {
  const std::int64_t asked = game_.host.questions;
  std::ostringstream err;
  if (game_.runner.Run(ParseScript(line), err) != kRunPassed)
    throw std::logic_error("the line \"" + line + "\" did not run: " + err.str());
  for (std::int64_t n = game_.host.questions - asked; n > 0; --n, ++lines_) script_ << "answer no\n";
  script_ << line << '\n';
  ++lines_;
}

void ScriptedBattles::ClickWhenShown(const std::string& control) {
  for (int i = 0; i < 100 && !game_.Showing(control); ++i) Do("wait 10");
  Do("click " + control);
}

void ScriptedBattles::Fight() {
  HeadlessGame& h = game_;
  // A lost battle leaves for the map; the next one starts in the place again.
  if (!h.Showing("danjyon_box")) ClickWhenShown("map" + std::to_string(place_));
  for (const auto& [path, value] : hero_)
    if (GetField(h.g, path) != value) Do("set " + path + " " + value);
  // A step forward whose event draw (0 of 0..27) is an enemy.
  Do("random 0");
  Do("click Button27");
  if (!h.Showing("battle_box")) throw std::logic_error("the step met no enemy");
  static const char* const kTargets[] = {"e1", "e2", "e3", "e4"};
  int round = 0;
  for (; round < kMostRounds && h.Showing("battle_box"); ++round) {
    Do("click w1_b");
    Do("move w1");
    Do("click w1");
    if (h.Showing("e_who_box")) {
      for (const char* t : kTargets) {
        if (h.Showing(t)) {
          Do(std::string("click ") + t);
          break;
        }
      }
    }
    ++tally_.cycles;  // every round, the one that ends the battle too
  }
  if (round == kMostRounds) ++tally_.unfinished;
  if (!h.Showing("danjyon_box")) ++tally_.lost;
  ++tally_.battles;
}

void ScriptedBattles::Finish() {
  for (const char* path : {"my.lv", "my.exp", "my.money", "my.hp", "my.sp", "my.waza[1].lv", "my.waza[1].exp"})
    Do(std::string("expect ") + path + " " + *GetField(game_.g, path));
  script_.flush();
}

}  // namespace sora::bench
