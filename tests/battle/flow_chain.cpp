// The turn chain: a long run of lost turns stays on a flat stack, and each enemy is marked in turn.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/turn_chain.h"
#include "fixture.h"
#include "ui/messages.h"

namespace sora::test {
namespace {

// A host that looks at the game each time a message has been typed.
class ProbeHost : public HeadlessHost {
 public:
  void Said(const std::string& text) override {
    HeadlessHost::Said(text);
    if (onSaid) onSaid(SjisToUtf8(text));
  }
  std::function<void(const std::string&)> onSaid;
};

class FlowChain : public ::testing::Test {
 protected:
  FlowChain() : g(host, Paths{SORA_TEST_GAME_DIR, temp.path / "my.dat"}) {
    host.KeepTranscript();
    RegisterAllHandlers(g);
    g.my.wait = 0;
    g.my.name = Sj("ソラ");
    g.my.hp = g.my.max_hp = 100;
    for (i32 k = 1; k <= 4; ++k) {
      tenemy& e = g.enemy[static_cast<std::size_t>(k)];
      e.name = Sj("テキ") + Num(k);
      e.hp = e.max_hp = 10;
      e.state = kSleep;
    }
  }
  TempDir temp;
  ProbeHost host;
  Game g;
};

// The stack address a message was typed at.
std::uintptr_t Here() {
  volatile char probe = 0;
  return reinterpret_cast<std::uintptr_t>(&probe);
}

TEST_F(FlowChain, FourHundredCyclesOfLostTurnsKeepTheStackFlat) {
  constexpr int kCycles = 400;
  std::uintptr_t shallowest = 0, deepest = UINTPTR_MAX;
  int said = 0;
  host.onSaid = [&](const std::string&) {
    const std::uintptr_t at = Here();
    shallowest = std::max(shallowest, at);
    deepest = std::min(deepest, at);
    ++said;
  };
  // The hero sleeps and every enemy sleeps, cycle after cycle; then the hero wakes.
  for (int cycle = 0; cycle < kCycles; ++cycle)
    for (int turn = 0; turn < 5; ++turn) g.rng.Queue(1);
  g.rng.Queue(0);  // the hero wakes
  g.rng.Queue(1);  // no figure
  g.my.state = kSleep;
  AllyTurn(g);
  EXPECT_FALSE(g.rng.HasQueued());
  EXPECT_EQ(said, kCycles * 5 + 2);
  EXPECT_TRUE(g.c("battle_box").Visible());
  EXPECT_EQ(g.turn_slot, 0);
  // Nested calls would take about a megabyte for these 2000 turns.
  EXPECT_LT(shallowest - deepest, 16u * 1024u);

  // The order within the run: the hero, then slots 1 to 4, every cycle.
  const auto& lines = host.Transcript();
  std::vector<std::string> firstCycle(lines.begin(), lines.begin() + 6);
  EXPECT_EQ(firstCycle, (std::vector<std::string>{"say ソラは眠っている････", "say テキ1は眠っている････",
                                                  "say テキ2は眠っている････", "say テキ3は眠っている････",
                                                  "say テキ4は眠っている････", "say ソラは眠っている････"}));
  EXPECT_EQ(lines[lines.size() - 2], "say ソラは目を覚ました！");
  EXPECT_EQ(lines.back(), "say ソラの攻撃");
}

TEST_F(FlowChain, EachActingEnemyIsFramedAndItsPanelLit) {
  g.enemy[1] = tenemy{};
  g.enemy[1].state = kDead;
  g.enemy[3] = tenemy{};
  g.enemy[3].state = kDead;
  struct Seen {
    std::string text;
    int left, top;
    std::vector<bool> opaque;
  };
  std::vector<Seen> seen;
  host.onSaid = [&](const std::string& text) {
    Seen s{text, g.c("mark2").Left(), g.c("mark2").Top(), {}};
    for (const char* panel : {"e_state", "e_state2", "e_state3", "e_state4"})
      s.opaque.push_back(!g.c(panel).get().transparent);
    seen.push_back(s);
  };
  for (i32 v : {1, 1, 1}) g.rng.Queue(v);
  NextEnemyTurn(g);
  const int x = g.c("cg").Left(), y = g.c("cg").Top();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].text, "テキ2は眠っている････");
  EXPECT_EQ(seen[0].left, x + 100);
  EXPECT_EQ(seen[0].top, y);
  EXPECT_EQ(seen[0].opaque, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(seen[1].text, "テキ4は眠っている････");
  EXPECT_EQ(seen[1].left, x + 100);
  EXPECT_EQ(seen[1].top, y + 100);
  EXPECT_EQ(seen[1].opaque, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(seen[2].text, "ソラの攻撃");
  EXPECT_EQ(seen[2].left, -100);
  EXPECT_EQ(seen[2].opaque, (std::vector<bool>{false, false, false, false}));
}

TEST_F(FlowChain, AWindowClosedAtTheHerosPromptKeepsThePlayersTextSpeed) {
  // The prompt types without a pause; closing the window while it shows must not leave that 0
  // in the record the close saves.
  g.my.wait = 700;
  host.onSaid = [&](const std::string& text) {
    if (text == "ソラの攻撃") host.BeginClosing();
  };
  g.rng.Queue(1);  // no figure
  AllyTurn(g);
  EXPECT_TRUE(host.Closing());
  EXPECT_EQ(g.my.wait, 700);
}

// A step that hands over to the next and then does more: whatever `afterHandOver` does.
void (*afterHandOver)(Game&) = nullptr;
int stepsDone = 0;
void CountedStep(Game&) { ++stepsDone; }
void StepWorkingOnAfterHandOver(Game& g) {
  g.turn_slot = 2;
  ChainTurn(g, CountedStep);
  afterHandOver(g);
}

TEST_F(FlowChain, AStepThatGoesOnAfterHandingOverIsCaughtNamingItsTurn) {
  const struct {
    const char* what;
    void (*work)(Game&);
    const char* told;
  } cases[] = {
      {"draws", [](Game& game) { game.Random(3); }, "went on after handing over"},
      {"edits the window", [](Game& game) { game.c("moji_l").SetCaption(Sj("まだ")); }, "went on after handing over"},
      {"says", [](Game& game) { Say(game, Sj("まだ")); }, "went on after handing over"},
      {"waits", [](Game& game) { game.Sleep(10); }, "went on after handing over"},
      {"hands over again", [](Game& game) { ChainTurn(game, CountedStep); }, "handed over twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    afterHandOver = c.work;
    stepsDone = 0;
    try {
      ChainTurn(g, StepWorkingOnAfterHandOver);
      ADD_FAILURE() << "not caught";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("the turn of enemy 2"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
    }
    EXPECT_EQ(stepsDone, 0) << "the step after a faulty one is not performed";
    // The chain is over after the error: the next hand-over drives a chain of its own.
    ChainTurn(g, CountedStep);
    EXPECT_EQ(stepsDone, 1);
  }
  // Doing nothing after the hand-over is the rule: the next step runs.
  afterHandOver = [](Game&) {};
  stepsDone = 0;
  ChainTurn(g, StepWorkingOnAfterHandOver);
  EXPECT_EQ(stepsDone, 1);
}

}  // namespace
}  // namespace sora::test
