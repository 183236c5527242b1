#include "soak_bot.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "app/handlers.h"
#include "core/save_file.h"
#include "core/text.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "ui/event_loop.h"
#include "ui/startup.h"

namespace sora::soak {

namespace {

// Answers kept queued ahead of the game's questions; one input never asks more than four
// (one spirit question for each enemy felled), so a question never finds the queue empty.
constexpr int kAnswersAhead = 8;

struct HangDetected : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The headless host, watching the game's clock: a handler whose sleeps carry the clock further
// than the bound has hung. It also counts the questions answered.
class SoakHost : public HeadlessHost {
 public:
  void Sleep(int ms) override {
    HeadlessHost::Sleep(ms);
    if (NowMs() - lineStart > bound)
      throw HangDetected("one line ran " + std::to_string(NowMs() - lineStart) + " ms of game time");
  }
  bool Confirm(const std::string& text) override {
    bool yes = HeadlessHost::Confirm(text);
    ++answered;
    return yes;
  }
  std::int64_t lineStart = 0;
  std::int64_t bound = 0;
  std::int64_t answered = 0;
};

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "soramina-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

bool IsInput(const std::string& verb) {
  return verb == "click" || verb == "move" || verb == "list" || verb == "slider";
}

std::string Utf8(const std::string& sjis) { return SjisToUtf8(sjis); }

// One game on the headless host, driven line by line with the runner's own commands, so that
// what the bot does is exactly what a replay of its script does.
class Session {
 public:
  Session(const Config& config, std::uint64_t seed)
      : config_(config), g(host, Paths{config.gameDir, temp_.path / "my.dat"}), loop(g), runner(g, host, loop) {
    host.SetWantsFrames(false);
    host.bound = config.hangMs;
    RegisterAllHandlers(g);
    FormCreate(g, StartOptions{seed});
    loop.StartTimers();
    initialWait_ = g.my.wait;
  }

  // Runs one script line; a broken rule comes back as "kind: detail".
  std::optional<std::string> Step(const std::string& line) {
    std::vector<ScriptCommand> commands;
    try {
      commands = ParseScript(line);
    } catch (const ScriptError& e) {
      return std::string("script: ") + e.what();
    }
    if (commands.empty()) return std::nullopt;
    const std::string verb = commands.front().verb;
    host.lineStart = host.NowMs();
    std::ostringstream err;
    RunResult result = kRunPassed;
    try {
      result = runner.Run(commands, err);
    } catch (const HangDetected& e) {
      return std::string("hang: ") + e.what();
    } catch (const std::exception& e) {
      return std::string("exception: ") + e.what();
    }
    if (result != kRunPassed) {
      std::string text = err.str();
      while (!text.empty() && text.back() == '\n') text.pop_back();
      return (result == kRunScriptError ? "script: " : "expect: ") + text;
    }
    if (IsInput(verb)) {
      longest = std::max(longest, host.NowMs() - host.lineStart);
      Tally();
      lastInputEnd_ = host.NowMs();
      unchecked_ = true;
    } else if (verb == "wait" && unchecked_) {
      unchecked_ = false;
      return Check();
    } else if (verb == "close") {
      return CheckSaveFile();
    }
    return std::nullopt;
  }

 private:
  const Config& config_;
  TempFolder temp_;

 public:
  SoakHost host;
  Game g;
  EventLoop loop;
  ScriptRunner runner;
  // How far the play went: places entered, battles and boss battles begun, bosses beaten.
  i32 deepest = 0;
  int battles = 0, bossBattles = 0, bossesBeaten = 0;
  std::int64_t longest = 0;  // game time of the longest input, ms

 private:
  void Tally() {
    deepest = std::max(deepest, g.d.place);
    const bool fighting = !g.enemy[1].name.empty() && g.enemy[1].state != kDead;
    if (fighting && !fighting_) ++battles, bossBattles += g.boss_fight == 1;
    int trophies = 0;
    for (int f = 3; f <= 12; ++f) trophies += g.my.flag[f];
    for (int k = 10; k < 16; ++k) trophies += g.my.toy[k] == 2;
    if (trophies_ >= 0 && trophies > trophies_) bossesBeaten += trophies - trophies_;
    trophies_ = trophies;
    fighting_ = fighting;
  }
  bool fighting_ = false;
  int trophies_ = -1;

  // True when the timer's latest tick came after the latest input had been handled.
  bool TickedSinceInput(const char* name) {
    const Timer& t = g.timer(name);
    return t.enabled && t.due - t.interval >= lastInputEnd_;
  }

  // The rules the game keeps between inputs, checked once the status refresh has run.
  std::optional<std::string> Check() {
    using std::to_string;
    const tmy& my = g.my;
    if (!TickedSinceInput("Timer2")) return std::string("refresh: the status refresh did not run after the input");

    if (my.max_hp >= 0 && (my.hp < 0 || my.hp > my.max_hp))
      return "clamp: my.hp " + to_string(my.hp) + " outside 0..my.max_hp " + to_string(my.max_hp);
    if (my.mp < 0 || (my.max_mp >= 0 && my.mp > my.max_mp))
      return "clamp: my.mp " + to_string(my.mp) + " outside 0..my.max_mp " + to_string(my.max_mp);
    if (my.money < 0) return "clamp: my.money " + to_string(my.money) + " below 0";
    const struct {
      const char* name;
      i32 value, cap;
    } caps[] = {{"life", my.life, 150},  {"def", my.def, 999},    {"atk", my.atk, 99},
                {"mag", my.mag, 99},     {"luck", my.luck, 99},   {"sun", my.sun, 99},
                {"water", my.water, 99}, {"demon", my.demon, 99}, {"angel", my.angel, 99},
                {"lv", my.lv, 999},      {"star", my.star, 9999}, {"play_time", my.play_time, 999999}};
    for (const auto& c : caps)
      if (c.value > c.cap)
        return "clamp: my." + std::string(c.name) + " " + to_string(c.value) + " above " + to_string(c.cap);
    if (my.state < 0 || my.state > 10) return "range: my.state " + to_string(my.state) + " is no condition";
    for (int n = 1; n <= 24; ++n) {
      if (my.waza[n].lv > 10)
        return "clamp: my.waza[" + to_string(n) + "].lv " + to_string(my.waza[n].lv) + " above 10";
      if (my.waza[n].exp > 9)
        return "clamp: my.waza[" + to_string(n) + "].exp " + to_string(my.waza[n].exp) + " left at 10 or more";
    }
    for (int i = 0; i < 100; ++i)
      if (my.flag[i] > 1) return "range: my.flag[" + to_string(i) + "] " + to_string(my.flag[i]) + " is not 0 or 1";
    for (int k = 0; k < 769; ++k) {
      if (my.item[k] > 1) return "range: my.item[" + to_string(k) + "] " + to_string(my.item[k]) + " is not 0 or 1";
      if (my.seen[k] > 1) return "range: my.seen[" + to_string(k) + "] " + to_string(my.seen[k]) + " is not 0 or 1";
    }
    for (int k = 0; k < 100; ++k) {
      const int most = k < 10 ? 1 : k < 16 ? 2 : 0;
      if (my.toy[k] > most)
        return "range: my.toy[" + to_string(k) + "] " + to_string(my.toy[k]) + " above " + to_string(most);
    }
    if (my.bgm > 1) return "range: my.bgm " + to_string(my.bgm) + " is not 0 or 1";
    const bool sliderReading = my.wait % 100 == 0 && my.wait >= 200 && my.wait <= 1200;
    if (!sliderReading && my.wait != initialWait_)
      return "range: my.wait " + to_string(my.wait) + " is no text speed the player chose";
    if (TickedSinceInput("Timer3")) {
      if (my.pet_wis > 10) return "clamp: my.pet_wis " + to_string(my.pet_wis) + " above 10";
      if (my.pet_friend > 30) return "clamp: my.pet_friend " + to_string(my.pet_friend) + " above 30";
      if (my.pet_life > 20) return "clamp: my.pet_life " + to_string(my.pet_life) + " above 20";
    }

    if (g.cur_waza > 24) return "range: cur_waza " + to_string(g.cur_waza) + " is no technique";
    if (g.target < 0 || g.target > 4) return "range: target " + to_string(g.target) + " is no slot";
    if (g.turn_slot < 0 || g.turn_slot > 4) return "range: turn_slot " + to_string(g.turn_slot) + " is no slot";
    if (g.boss_fight > 1) return "range: boss_fight " + to_string(g.boss_fight) + " is not 0 or 1";

    const bool commandUp = g.c("battle_box").Visible();
    bool inBattle = commandUp;
    for (const char* panel : {"w_box", "m_box", "t_box", "e_who_box"}) inBattle |= g.c(panel).Visible();
    if (commandUp && g.turn_slot != 0)
      return "roster: the command panel is up during the turn of slot " + to_string(g.turn_slot);
    for (int k = 1; k <= 4; ++k) {
      const tenemy& e = g.enemy[k];
      const std::string slot = "enemy[" + to_string(k) + "]";
      if (e.state < 0 || e.state > 10) return "range: " + slot + ".state " + to_string(e.state) + " is no condition";
      if (!e.name.empty()) {
        if (e.attr < 0 || e.attr > 4) return "range: " + slot + ".attr " + to_string(e.attr) + " is no attribute";
        if (e.job < 0 || e.job > 27) return "range: " + slot + ".job " + to_string(e.job) + " is no kind";
        if (e.state != kDead && e.hp > e.max_hp)
          return "clamp: " + slot + ".hp " + to_string(e.hp) + " above its max_hp " + to_string(e.max_hp);
        if (e.state != kDead && e.mp > e.max_mp)
          return "clamp: " + slot + ".mp " + to_string(e.mp) + " above its max_mp " + to_string(e.max_mp);
      }
      if (!inBattle) {
        // Out of battle every slot is as the end of a battle left it, or untouched since start.
        const bool untouched = e.name.empty() && e.sp_name.empty() && e.lv == 0 && e.hp == 0 && e.mp == 0 &&
                               e.max_hp == 0 && e.max_mp == 0 && e.attr == 0 && e.job == 0 && e.sp == 0 && e.state == 0;
        const bool cleared = e.name.empty() && e.hp == 0 && e.state == kDead;
        if (!untouched && !cleared)
          return "roster: " + slot + " holds \"" + Utf8(e.name) + "\" hp " + to_string(e.hp) + " state " +
                 to_string(e.state) + " with no battle on";
      }
    }
    for (int k = 1; k <= 4; ++k) {
      // The refresh shows a slot's status panel exactly while the slot holds an enemy not defeated.
      const tenemy& e = g.enemy[k];
      const char* panel = k == 1 ? "e_state" : k == 2 ? "e_state2" : k == 3 ? "e_state3" : "e_state4";
      if (g.c(panel).Visible() != (e.state != kDead && !e.name.empty()))
        return "roster: " + std::string(panel) + (g.c(panel).Visible() ? " is shown" : " is hidden") + " for enemy[" +
               to_string(k) + "] \"" + Utf8(e.name) + "\" state " + to_string(e.state);
    }
    if (g.c("danjyon_box").Visible() && (g.d.pos < 1 || g.d.pos >= g.d.depth))
      return "walk: the dungeon panel is up at step " + to_string(g.d.pos) + " of " + to_string(g.d.depth);
    if (!inBattle && g.boss_fight != 0 && !g.c("end_box").Visible())
      return std::string("roster: boss_fight is still 1 with no battle on");

    const std::string text = FormatSave(my);
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    if (lines != 1968) return "save: the record is written as " + to_string(lines) + " lines";
    tmy back;
    if (int bad = ParseSave(text, back)) return "save: line " + to_string(bad) + " of the record does not read back";
    if (std::string again = FormatSave(back); again != text) return "save: " + FirstDifference(text, again);

    if (config_.extraCheck)
      if (std::string v = config_.extraCheck(g); !v.empty()) return v;
    return std::nullopt;
  }

  // After the window closed: the file it saved loads back as the record stood.
  std::optional<std::string> CheckSaveFile() {
    tmy loaded;
    if (auto err = LoadSave(g.paths.saveFile, loaded)) return "save-file: " + err->Message();
    const std::string want = FormatSave(g.my), got = FormatSave(loaded);
    if (want != got) return "save-file: " + FirstDifference(want, got);
    return std::nullopt;
  }

  static std::string FirstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string x, y;
    for (int line = 1;; ++line) {
      bool hasX = static_cast<bool>(std::getline(a, x)), hasY = static_cast<bool>(std::getline(b, y));
      if (!hasX && !hasY) return "the texts differ";
      if (x != y || hasX != hasY)
        return "line " + std::to_string(line) + " is \"" + EscapeBreaks(Utf8(x)) + "\" but reads back as \"" +
               EscapeBreaks(Utf8(y)) + "\"";
    }
  }

  std::int64_t lastInputEnd_ = 0;
  bool unchecked_ = false;
  i32 initialWait_ = 0;
};

// How long the player lets pass after an input: at least one status refresh, mostly short.
int PickWait(std::mt19937_64& pick) {
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(pick); };
  int r = in(0, 99);
  if (r < 60) return in(10, 60);
  if (r < 85) return in(61, 300);
  if (r < 95) return in(301, 1500);
  return in(1501, 5000);
}

// The player: picks one input among what the pointer can reach now. A click on a control that
// reacts to the pointer comes after a move onto it, as the pointer gets there first; and a
// player often clicks the same thing again (the next step, the next blow).
class Player {
 public:
  explicit Player(std::uint64_t seed) : pick(seed ^ 0x5EED5EED5EED5EEDull) {}

  int In(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(pick); }

  std::string Next(Session& s) {
    Game& g = s.g;
    auto handled = [&](const char* name) { return *name && g.FindHandler(name) != nullptr; };
    auto reachable = [&](const std::string& name) {
      ControlId id = g.form.Id(name);
      return id != kNoControl && g.form.IsReachable(id);
    };
    if (!pending_.empty()) {
      std::string name = std::move(pending_);
      pending_.clear();
      if (reachable(name)) return Click(g, name);
    }
    if (!lastClick_.empty() && In(0, 99) < 45 && reachable(lastClick_)) return ClickOrPoint(g, lastClick_);
    // The buttons on the window itself (help, pet, items) are always there; the player mostly
    // answers the panel in front.
    auto weight = [&](ControlId id) { return (g.form.Get(id).parent > 0 ? 4.0 : 1.0) * Leaning(g.form.Name(id)); };
    std::vector<ControlId> clicks, moves, lists, sliders;
    for (ControlId id = 1; id < g.form.Count(); ++id) {
      const Control& c = g.form.Get(id);
      const ControlDesign& d = *c.design;
      const bool click = handled(d.onClick), move = handled(d.onMouseMove);
      const bool list = c.kind == Kind::ListBox && handled(d.onMouseDown);
      const bool slider = c.kind == Kind::TrackBar && handled(d.onChange);
      if (!click && !move && !list && !slider) continue;
      if (!g.form.IsShowing(id) || !g.form.IsReachable(id)) continue;
      if (click) clicks.push_back(id);
      if (move) moves.push_back(id);
      if (list) lists.push_back(id);
      if (slider) sliders.push_back(id);
    }
    auto any = [&](const std::vector<ControlId>& ids) {
      return ids[static_cast<std::size_t>(In(0, static_cast<int>(ids.size()) - 1))];
    };
    int r = In(0, 99);
    if (r < 72 && !clicks.empty()) {
      std::vector<double> weights;
      for (ControlId id : clicks) weights.push_back(weight(id));
      return ClickOrPoint(
          g, g.form.Name(clicks[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(pick)]));
    }
    lastClick_.clear();
    if (r < 86 && !lists.empty()) {
      ControlId id = any(lists);
      pointer_ = g.form.Name(id);
      return "list " + pointer_ + " " + std::to_string(In(-1, static_cast<int>(g.form.Get(id).items.size()) - 1));
    }
    if (r < 90 && !sliders.empty()) {
      ControlId id = any(sliders);
      pointer_ = g.form.Name(id);
      return "slider " + pointer_ + " " + std::to_string(In(0, g.form.Get(id).maxValue));
    }
    // A move over a control, or over the window itself.
    int k = In(0, static_cast<int>(moves.size()));
    pointer_ = k == static_cast<int>(moves.size()) ? "form" : g.form.Name(moves[static_cast<std::size_t>(k)]);
    return "move " + pointer_;
  }

  std::mt19937_64 pick;

 private:
  std::string ClickOrPoint(Game& g, const std::string& name) {
    const ControlDesign& d = *g.form.Get(g.form.Id(name)).design;
    if (*d.onMouseMove && pointer_ != name) {
      pending_ = name;
      pointer_ = name;
      return "move " + name;
    }
    return Click(g, name);
  }
  // How much more or less than the others the player likes a control: a player walking a
  // dungeon mostly walks on.
  static double Leaning(const std::string& name) { return name == "Button16" ? 0.2 : 1.0; }

  std::string Click(Game& g, const std::string& name) {
    pointer_ = name;
    // A click on the window's own buttons, or on one the player avoids, is not repeated.
    lastClick_ = g.form.Get(g.form.Id(name)).parent > 0 && Leaning(name) >= 1.0 ? name : "";
    return "click " + name;
  }

  std::string pending_;    // a click that waits for its move
  std::string pointer_;    // the control the pointer is on
  std::string lastClick_;  // the control clicked last
};

// A hero further on in the game, given by set lines before the first input, so that the later
// places, shops, figures and bosses come within reach. Every value lies where the game's rules
// keep it.
std::vector<std::string> VeteranHero(const Game& g, Player& p) {
  std::vector<std::string> out;
  auto set = [&](const std::string& path, long long v) { out.push_back("set " + path + " " + std::to_string(v)); };
  const int lv = p.In(1, 160);
  const int maxHp = 60 + lv * p.In(4, 7), maxMp = 5 + lv * p.In(1, 2);
  set("my.lv", lv);
  set("my.exp", p.In(0, 99));
  set("my.max_hp", maxHp);
  set("my.hp", p.In(1, maxHp));
  set("my.max_mp", maxMp);
  set("my.mp", p.In(0, maxMp));
  set("my.sp", p.In(1, 40 + 3 * lv));
  set("my.money", p.In(0, 30000));
  set("my.star", p.In(0, 2) ? p.In(0, 100) : p.In(100, 400));
  set("my.life", p.In(60, 150));
  for (const char* field : {"luck", "atk", "mag", "sun", "water", "demon", "angel"})
    set(std::string("my.") + field, p.In(0, 99));
  set("my.def", p.In(0, 400));
  set("my.plant", p.In(0, 30));
  for (int n = 1; n <= 24; ++n) {
    const bool learned = n == 1 || p.In(0, 99) < 55;
    set("my.waza[" + std::to_string(n) + "].lv", learned ? p.In(1, 10) : 0);
    set("my.waza[" + std::to_string(n) + "].exp", learned ? p.In(0, 9) : 0);
  }
  // The bosses of places 2.. beaten in order open the next places on the map.
  const int bosses = p.In(0, 6);
  for (int f = 3; f < 3 + bosses; ++f) set("my.flag[" + std::to_string(f) + "]", 1);
  if (bosses >= 5 && p.In(0, 1)) set("my.flag[0]", 1);
  if (bosses == 6) set("my.flag[8]", 1);
  for (int f : {9, 12})
    if (p.In(0, 4) == 0) set("my.flag[" + std::to_string(f) + "]", 1);
  // Items of the catalogue, and figures.
  for (int k = 0; k < 290; ++k)
    if (!g.tables.item[static_cast<std::size_t>(k)].name.empty() && p.In(0, 99) < 6) {
      set("my.item[" + std::to_string(k) + "]", 1);
      set("my.seen[" + std::to_string(k) + "]", 1);
    }
  for (int k = 0; k < 10; ++k) set("my.toy[" + std::to_string(k) + "]", p.In(0, 2) == 0);
  for (int k = 10; k < 16; ++k) set("my.toy[" + std::to_string(k) + "]", std::max(0, p.In(-1, 2)));
  if (p.In(0, 1)) {
    set("my.item[300]", 1);
    out.push_back("set my.pet_name ジャウ");
    set("my.pet_str", p.In(1, 8));
    set("my.pet_wis", p.In(1, 10));
    set("my.pet_life", p.In(1, 20));
    set("my.pet_friend", p.In(0, 30));
  }
  return out;
}

// Gives the run up when one line takes longer than the watch allows in real time: a handler
// spinning without sleeping never reaches the game-time bound.
class Watch {
 public:
  Watch(int seconds, std::uint64_t seed, const std::vector<std::string>& script, std::mutex& mutex)
      : seconds_(seconds) {
    if (seconds <= 0) return;
    thread_ = std::jthread([this, seed, &script, &mutex](std::stop_token stop) {
      std::int64_t seen = -1;
      auto since = std::chrono::steady_clock::now();
      while (!stop.stop_requested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::int64_t now = progress_.load();
        if (now != seen) {
          seen = now;
          since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(seconds_)) {
          std::lock_guard lock(mutex);
          Violation v{seed, 0, "stuck: one line ran more than " + std::to_string(seconds_) + " s of real time"};
          std::cerr << Report(v, script, {}) << std::flush;
          std::_Exit(3);
        }
      }
    });
  }
  void Tick() { ++progress_; }

 private:
  int seconds_;
  std::atomic<std::int64_t> progress_{0};
  std::jthread thread_;
};

}  // namespace

SeedRun RunSeed(const Config& config, std::uint64_t seed, std::int64_t maxActions) {
  SeedRun run;
  Session s(config, seed);
  Player player(seed);
  std::mutex scriptMutex;
  Watch watch(config.stuckSeconds, seed, run.script, scriptMutex);
  auto step = [&](const std::string& line) {
    {
      std::lock_guard lock(scriptMutex);
      run.script.push_back(line);
    }
    auto broken = s.Step(line);
    watch.Tick();
    if (broken) run.violation = Violation{seed, run.actions, *broken, run.script.size() - 1};
    return !broken;
  };
  if (!step("# soak bot; replay: soramina4 --headless --save NEW_FOLDER/my.dat --script FILE")) return run;
  if (!step("seed " + std::to_string(seed))) return run;
  // Odd seeds play a hero from further on; even seeds the shipped save as it is.
  if (seed % 2 == 1)
    for (const std::string& line : VeteranHero(s.g, player))
      if (!step(line)) return run;
  std::int64_t queued = 0;
  while (run.actions < maxActions && !s.loop.Closed()) {
    if (s.g.c("end_box").Showing()) {
      run.ended = true;
      break;
    }
    while (queued - s.host.answered < kAnswersAhead) {
      if (!step(player.In(0, 1) ? "answer yes" : "answer no")) return run;
      ++queued;
    }
    ++run.actions;
    if (!step(player.Next(s))) return run;
    if (!step("wait " + std::to_string(PickWait(player.pick)))) return run;
    s.host.ClearTranscript();
  }
  {
    const tmy& my = s.g.my;
    int held = 0;
    for (u8 i : my.item) held += i;
    run.reached = "lv " + std::to_string(my.lv) + ", " + std::to_string(my.star) + " stars, " + std::to_string(held) +
                  " items, " + std::to_string(s.battles) + " battles (" + std::to_string(s.bossBattles) +
                  " with a boss, " + std::to_string(s.bossesBeaten) + " bosses beaten), deepest place " +
                  std::to_string(s.deepest) + ", longest input " + std::to_string(s.longest / 1000) + " s of game time";
  }
  if (step("close")) {
    std::ifstream in(s.g.paths.saveFile, std::ios::binary);
    run.saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return run;
}

std::optional<Violation> Replay(const Config& config, const std::vector<std::string>& script) {
  std::uint64_t seed = 0;
  for (const std::string& line : script)
    if (line.starts_with("seed ")) {
      seed = std::strtoull(line.c_str() + 5, nullptr, 10);
      break;
    }
  Session s(config, seed);
  std::int64_t actions = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (IsInput(script[i].substr(0, script[i].find(' ')))) ++actions;
    if (auto broken = s.Step(script[i])) return Violation{seed, actions, *broken, i};
    s.host.ClearTranscript();
  }
  return std::nullopt;
}

std::vector<std::string> Minimise(const Config& config, const std::vector<std::string>& script,
                                  const Violation& violation, std::chrono::seconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  // The comment and seed lines stay; the rest is cut down a part at a time.
  std::vector<std::string> head, units;
  for (const std::string& line : script)
    (line.starts_with("#") || line.starts_with("seed ") ? head : units).push_back(line);
  auto whole = [&](const std::vector<std::string>& body) {
    std::vector<std::string> all = head;
    all.insert(all.end(), body.begin(), body.end());
    return all;
  };
  // A candidate that still breaks the rule is kept up to the line where it breaks.
  auto stillBreaks = [&](std::vector<std::string>& body) {
    auto v = Replay(config, whole(body));
    if (!v || v->Kind() != violation.Kind()) return false;
    body.resize(v->line + 1 > head.size() ? v->line + 1 - head.size() : 0);
    return true;
  };
  auto timeLeft = [&] { return std::chrono::steady_clock::now() < deadline; };
  auto without = [&](std::size_t start, std::size_t count) {
    std::vector<std::string> candidate(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(start));
    candidate.insert(candidate.end(),
                     units.begin() + static_cast<std::ptrdiff_t>(std::min(start + count, units.size())), units.end());
    return candidate;
  };
  for (bool progress = true; progress && timeLeft();) {
    progress = false;
    // Cut halves, quarters, ... while a cut keeps the failure.
    std::size_t parts = 2;
    while (units.size() >= 2 && timeLeft()) {
      const std::size_t chunk = (units.size() + parts - 1) / parts;
      bool cut = false;
      for (std::size_t start = 0; start < units.size() && timeLeft(); start += chunk) {
        std::vector<std::string> candidate = without(start, chunk);
        if (stillBreaks(candidate)) {
          units = std::move(candidate);
          parts = std::max<std::size_t>(parts - 1, 2);
          cut = progress = true;
          break;
        }
      }
      if (!cut) {
        if (parts >= units.size()) break;
        parts = std::min(units.size(), parts * 2);
      }
    }
    // Then runs of two to four lines anywhere: a panel opened and closed again goes as a pair.
    for (std::size_t count = 2; count <= 4 && timeLeft(); ++count)
      for (std::size_t start = 0; start + count <= units.size() && timeLeft();) {
        std::vector<std::string> candidate = without(start, count);
        if (stillBreaks(candidate)) {
          units = std::move(candidate);
          progress = true;
        } else {
          ++start;
        }
      }
  }
  return whole(units);
}

std::string Report(const Violation& violation, const std::vector<std::string>& script,
                   const std::filesystem::path& scriptFile) {
  std::ostringstream out;
  out << "soak: seed " << violation.seed << ", after input " << violation.action << ": " << violation.what << "\n";
  const std::string file = scriptFile.empty() ? "FILE" : scriptFile.string();
  out << "replay: soramina4 --headless --save \"$(mktemp -d)/my.dat\" --script " << file << "\n";
  out << "--- script, " << script.size() << " lines ---\n";
  for (const std::string& line : script) out << line << "\n";
  out << "--- end of script ---\n";
  return out.str();
}

}  // namespace sora::soak
