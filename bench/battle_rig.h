#pragma once
// The whole game on the headless host, started the way the program starts it, with virtual time
// and no frames built; and battles fought on it through the script runner's input path.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "ui/event_loop.h"
#include "ui/game.h"

namespace sora::bench {

// The game folder the build made, or the one named by SORA_BENCH_GAME_DIR in the environment.
std::filesystem::path GameDir();

// The headless host answering every Yes/No question (taking an enemy's spirit) with No, the
// answer a script gives with "answer no".
class BenchHost : public HeadlessHost {
 public:
  bool Confirm(const std::string&) override {
    ++questions;
    return false;
  }
  std::int64_t questions = 0;
};

// A started game on a save of its own in a temporary folder, removed with the object.
class HeadlessGame {
 public:
  // dev: the developer strip in reach, as the program's --dev gives it.
  explicit HeadlessGame(std::uint64_t seed, bool dev = false);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Player input, as a script gives it: each followed by the timers that fell due.
  void Click(const std::string& name);
  void Move(const std::string& name);
  // Work on the game's thread, like a handler.
  void Task(std::function<void(Game&)> task);
  bool Showing(const std::string& name) { return g.c(name).Showing(); }

 private:
  // The temporary folder, removed after everything that may still write into it has gone.
  struct Folder {
    std::filesystem::path path;
    ~Folder();
  } dir_;

 public:
  BenchHost host;
  Game g;
  EventLoop loop;
  ScriptRunner runner;
};

struct BattleTally {
  std::int64_t battles = 0;
  std::int64_t cycles = 0;  // the hero acted, the enemies acted and the command panel came back
  double cycleSeconds = 0;  // CPU time of this thread in those cycles, from the group click on
  std::int64_t lost = 0;
  std::int64_t unfinished = 0;  // stopped after too many rounds
  BattleTally operator-(const BattleTally& o) const {
    return {battles - o.battles, cycles - o.cycles, cycleSeconds - o.cycleSeconds, lost - o.lost,
            unfinished - o.unfinished};
  }
};

// CPU seconds of the calling thread.
double ThreadCpuSeconds();

// Fights ordinary battles in one place, every battle from the same hero (the shipped one raised
// by the developer's lvup): the encounter, then the first technique on the first enemy standing,
// round after round, until the battle ends.
class BattleRig {
 public:
  BattleRig(HeadlessGame& game, u8 place);
  void Fight();
  const BattleTally& tally() const { return tally_; }

 private:
  HeadlessGame& game_;
  u8 place_;
  tmy hero_;
  BattleTally tally_;
};

// Battles fought here through scenario-script lines, each line written to a script as it runs,
// so that the shipped runner (soramina4 --headless --dev --seed SEED --script FILE, on the shipped
// save) replays the same game: the same battles, rounds, encounters and ends. The place opens
// and the hero is raised by the developer's lvup; before each battle the hero's figures that the
// last one changed are set back, a step is taken with the draw that meets an enemy, and then
// the first technique goes on the first enemy standing, round after round, until the battle ends.
class ScriptedBattles {
 public:
  // game: started with dev and the seed the runner gets. Long battles: the hero's spirit is held
  // at 0, so that the flick does a few points and each enemy takes many rounds.
  ScriptedBattles(HeadlessGame& game, u8 place, std::ostream& script, bool longBattles = false);
  void Fight();
  // Expectations on the hero and the place as they stand here, so that a replay that went its
  // own way fails.
  void Finish();
  const BattleTally& tally() const { return tally_; }
  std::int64_t lines() const { return lines_; }

 private:
  // Runs one line here and writes it, after an "answer no" for each question it brought.
  void Do(const std::string& line);
  void ClickWhenShown(const std::string& control);
  HeadlessGame& game_;
  u8 place_;
  std::ostream& script_;
  std::vector<std::pair<std::string, std::string>> hero_;  // path and value held steady
  BattleTally tally_;
  std::int64_t lines_ = 0;
};

}  // namespace sora::bench
