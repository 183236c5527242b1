// The enemies' turn: conditions, the job table, slot order, and the hero's fall at the end check.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle/enemy_turn.h"
#include "flow_support.h"

namespace sora::test {
namespace {

using FlowEnemyTurn = FlowTest;

// Job 13 with a draw of 8 does nothing and ends its turn at once: an action that stays out of the way.
constexpr i32 kIdleJob = 13;
// Row 13 of the job table maps 8 to action 26, which takes no further draw, so one queued number
// covers the whole action.
constexpr i32 kIdleDraw = 8;

struct ConditionCase {
  const char* what;
  i32 state, hp, max_hp, sp;
  // A pair is the value to return and the range the code must ask for, so {1, 3} also fails the
  // test if the odds change.
  std::vector<RandomSource::Scripted> draws;  // the condition's own draws, each of the range its rule says
  std::vector<std::string> messages;          // said before the enemy attacks (or instead)
  bool acts;
  i32 stateAfter, hpAfter, spAfter;
};

class FlowEnemyCondition : public FlowTest, public ::testing::WithParamInterface<ConditionCase> {};

// Runs one enemy's turn through to the hero's prompt. The queue follows the order of the turn: the
// condition's draws, then the action draw if the enemy gets to act, then the prompt's figure draw.
// An enemy held by its condition must not draw an action, or it would take the number meant for
// the prompt.
TEST_P(FlowEnemyCondition, AtTheStartOfItsTurn) {
  const ConditionCase& c = GetParam();
  tenemy& e = Put(1, "ゴブ", c.max_hp, kIdleJob, c.state);
  e.hp = c.hp;
  e.sp = c.sp;
  for (RandomSource::Scripted v : c.draws) g.rng.Queue(v);
  if (c.acts) g.rng.Queue(kIdleDraw);
  g.rng.Queue(1);  // the hero's turn: no figure
  NextEnemyTurn(g);
  EXPECT_FALSE(g.rng.HasQueued()) << c.what;
  // The stop message differs because an enemy that cannot act never announces an attack; its
  // condition message is then followed directly by the hero's prompt.
  EXPECT_EQ(SaidBefore(c.acts ? "ゴブの攻撃" : "ソラの攻撃"), c.messages) << c.what;
  EXPECT_EQ(SaidAny("ゴブの攻撃"), c.acts) << c.what;
  EXPECT_EQ(e.state, c.stateAfter) << c.what;
  EXPECT_EQ(e.hp, c.hpAfter) << c.what;
  // Acting costs the enemy one spirit, with 1 as the floor: 10 becomes 9, 2 becomes 1 and 1 stays
  // 1. An enemy that is held keeps its 10. Fury adds its gain as well, so 10 + 3 - 1 = 12.
  EXPECT_EQ(e.sp, c.spAfter) << c.what;
  EXPECT_TRUE(Waiting()) << c.what;
  EXPECT_EQ(g.turn_slot, 0);
  EXPECT_EQ(g.target, 0);
}

// A draw of 0 ends sleep, stone or confusion, and the enemy acts in that same turn. Poison that
// would take all the hp shows 0 and leaves 1, as with 3 hp; otherwise the shown figure is
// subtracted, 50 - 7 = 43. Healing that reaches or passes max_hp also shows 0 but still fills the
// hp, so 90 becomes 100 without a figure.
INSTANTIATE_TEST_SUITE_P(
    Conditions, FlowEnemyCondition,
    ::testing::Values(
        ConditionCase{"sleeps on", kSleep, 30, 30, 10, {{1, 3}}, {"ゴブは眠っている････"}, false, kSleep, 30, 10},
        ConditionCase{"wakes", kSleep, 30, 30, 10, {{0, 3}}, {"ゴブは目を覚ました！"}, true, kNone, 30, 9},
        ConditionCase{"poison",
                      kPoison,
                      50,
                      60,
                      10,
                      {{3, 4}},
                      {"ゴブは毒に苦しんでいる････\\r＞7のダメージ"},
                      true,
                      kPoison,
                      43,
                      9},
        ConditionCase{"poison never kills",
                      kPoison,
                      2,
                      60,
                      10,
                      {{3, 4}},
                      {"ゴブは毒に苦しんでいる････\\r＞0のダメージ"},
                      true,
                      kPoison,
                      1,
                      9},
        ConditionCase{"poison at exactly the hit points leaves one",
                      kPoison,
                      3,
                      60,
                      10,
                      {{3, 4}},
                      {"ゴブは毒に苦しんでいる････\\r＞0のダメージ"},
                      true,
                      kPoison,
                      1,
                      9},
        ConditionCase{
            "stays stone", kStone, 30, 30, 10, {{1, 6}}, {"ゴブは石化して動けない････"}, false, kStone, 30, 10},
        ConditionCase{"stone wears off", kStone, 30, 30, 10, {{0, 6}}, {"ゴブは石化から復活した"}, true, kNone, 30, 9},
        ConditionCase{"regeneration from the current hp",
                      kRegen,
                      40,
                      100,
                      10,
                      {{2, 4}},
                      {"ゴブは癒された････\\r＞6の回復"},
                      true,
                      kRegen,
                      46,
                      9},
        ConditionCase{"regeneration at full shows 0",
                      kRegen,
                      100,
                      100,
                      10,
                      {{0, 4}},
                      {"ゴブは癒された････\\r＞0の回復"},
                      true,
                      kRegen,
                      100,
                      9},
        ConditionCase{"regeneration to exactly the most shows 0",
                      kRegen,
                      90,
                      100,
                      10,
                      {{0, 4}},
                      {"ゴブは癒された････\\r＞0の回復"},
                      true,
                      kRegen,
                      100,
                      9},
        ConditionCase{"fury",
                      kFury,
                      30,
                      30,
                      10,
                      {{2, 4}, {1, 4}},
                      {"ゴブは凶暴化している････\\r＞ゴブの精霊が3上昇"},
                      true,
                      kFury,
                      30,
                      12},
        ConditionCase{"fury calms, spirits still rise",
                      kFury,
                      30,
                      30,
                      10,
                      {{0, 4}, {0, 4}},
                      {"ゴブは冷静に戻った"},
                      true,
                      kNone,
                      30,
                      10},
        ConditionCase{"confused", kConfused, 30, 30, 10, {{1, 3}}, {"ゴブは混乱している･･･"}, false, kConfused, 30, 10},
        ConditionCase{
            "confusion clears", kConfused, 30, 30, 10, {{0, 3}}, {"ゴブは正気を取り戻した！"}, true, kNone, 30, 9},
        ConditionCase{"attacks sealed acts", kAtkSealed, 30, 30, 10, {}, {}, true, kAtkSealed, 30, 9},
        ConditionCase{"reflection acts", kReflect, 30, 30, 10, {}, {}, true, kReflect, 30, 9},
        ConditionCase{"one spirit stays one", kNone, 30, 30, 1, {}, {}, true, kNone, 30, 1},
        ConditionCase{"two spirits become one", kNone, 30, 30, 2, {}, {}, true, kNone, 30, 1}),
    NamedBy<&ConditionCase::what>{});

TEST_F(FlowEnemyTurn, TheTurnGoesOnAfterTheSlotThatActedLast) {
  Put(1, "ゴブ", 10, kIdleJob);
  Put(3, "オーク", 40, kIdleJob, kRegen).hp = 20;
  g.turn_slot = 1;  // slot 1 has acted; slot 3's turn comes next
  // The first 1 belongs to slot 3's regeneration, which heals 3 from 20 hp. Had slot 1 acted
  // again, it would have used these numbers and announced an attack.
  Draws({1, kIdleDraw, 1});
  NextEnemyTurn(g);
  EXPECT_FALSE(g.rng.HasQueued());
  EXPECT_TRUE(SaidInOrder({"オークは癒された････\\r＞3の回復", "オークの攻撃", "ソラの攻撃"}));
  EXPECT_FALSE(SaidAny("ゴブの攻撃"));
}

TEST_F(FlowEnemyTurn, RegenerationAimsAtTheHealedEnemy) {
  // The defeat at the end check leaves target as the turn set it.
  g.my.hp = 0;
  // Starting from 1 makes sure that the 3 checked at the end was set during this turn. A turn that
  // reaches the hero's prompt resets target to 0, which would hide it, hence the hero at 0 hp.
  g.target = 1;
  Put(3, "オーク", 40, 26, kRegen).hp = 20;
  Draws({1, 3, 0});  // regeneration; the magic wall; dungeon music
  NextEnemyTurn(g);
  EXPECT_FALSE(g.rng.HasQueued());
  EXPECT_TRUE(SaidInOrder({"オークは癒された････\\r＞3の回復", "ソラは死んでしまった"}));
  EXPECT_EQ(g.target, 3);
}

// The job table as written by the designer, range by range, against the one the game uses.
const char* const kJobs[27] = {
    "0-8:0 9:1 10:6",
    "0-3:0 4-8:23 9:1 10:6",
    "0-8:0 9:1 10:6 11:13",
    "0-5:0 6-7:15 8:13 9:1 10:6",
    "0-2:0 3-8:14 9:1 10:6",
    "0-3:0 4-6:2 7:8 8:0 9:1 10:6",
    "0-4:0 5-8:7 9:1 10:6",
    "0-4:0 5-7:25 8:21 9:18 10:6",
    "0-2:0 3-4:3 5-6:15 7-8:13 9:1 10:6",
    "0:4 1-8:0 9:1 10:6",
    "0-1:18 2:9 3:2 4-8:0 9:1 10:6",
    "0:3 1-2:8 3:12 4:21 5-8:0 9:1 10:6",
    "0-2:17 3:20 4:13 5-8:0 9:1 10:6",
    "0-2:1 3:6 4-5:4 6:24 7:20 8:26",
    "0:7 1:8 2:9 3:10 4:11 5:12 6-8:0 9-10:6",
    "0-1:5 2-3:10 4:11 5:4 6-8:0 9:1 10:6",
    "0-1:13 2:21 3-5:18 6:19 7-8:0 9:1 10:6",
    "0-1:7 2-3:13 4-6:17 7:20 8-9:0 10:6",
    "0-1:4 2:12 3:14 4:15 5-8:0 9:1 10:6",
    "0-1:4 2-4:19 5-8:0 9:1 10:6",
    "0-1:20 2:4 3-4:16 5:23 6-8:0 9:1 10:6 11:30",
    "0-1:4 2-3:20 4-8:0 9:1 10:6",
    "0-1:24 2-3:20 4-6:0 7:25 8:26 9:1 10:6",
    "0-1:3 2-3:16 4-8:0 9:1 10:6",
    "0:0 1:1 2:3 3:7 4:8 5:10 6:11 7:12 8:21 9:14 10:16 11:17 12:18 13:19 14:20 15-19:22 20-21:29",
    "0:1 1:23 2:26 3:6 4:1 5:25 6:24 7:27 8:28",
    "0:0 1:1 2:23 3:30 4:31 5-8:0",
};

// A piece such as 4-8:23 sets draws 4 to 8 to action 23. For a single draw such as 9:1 the first
// pattern stops after reading the 9, so the second one is tried and the range becomes 9 to 9.
TEST_F(FlowEnemyTurn, JobTableChoosesTheActionByTheDraw) {
  for (i32 job = 0; job < 27; ++job) {
    std::map<i32, int> expected;
    std::istringstream in(kJobs[job]);
    std::string range;
    while (in >> range) {
      int lo = 0, hi = 0, code = 0;
      if (std::sscanf(range.c_str(), "%d-%d:%d", &lo, &hi, &code) != 3) {
        ASSERT_EQ(std::sscanf(range.c_str(), "%d:%d", &lo, &code), 2) << range;
        hi = lo;
      }
      for (int v = lo; v <= hi; ++v) expected[v] = code;
    }
    for (const auto& [value, code] : expected) {
      g.rng.Queue(value);
      EXPECT_EQ(ChooseEnemyAction(g, job), code) << "job " << job << " draw " << value;
    }
    // The draw's range is exactly the row's: one past its end is refused.
    g.rng.Queue(static_cast<i32>(expected.size()));
    // The rows run from 0 without gaps, so the number of entries is also the first value outside
    // the range. Row 0 covers 0 to 10 and must refuse 11; a wider range in the game would accept
    // it.
    EXPECT_THROW(ChooseEnemyAction(g, job), RandomSource::ScriptedValueOutOfRange) << "job " << job;
    // Empties the queue so that the next row begins with its own draw.
    g.rng.ClearQueue();
  }
}

// Kind 27 does occur in encounters at high hero levels, so this path is reached in play. The
// queued 5 must still be there afterwards, because a hidden draw would shift all the numbers that
// follow.
TEST_F(FlowEnemyTurn, JobsOutsideTheTableFlickWithoutADraw) {
  for (i32 job : {27, 28, 100, -1}) {
    g.rng.Queue(5);
    EXPECT_EQ(ChooseEnemyAction(g, job), 0) << job;
    EXPECT_TRUE(g.rng.HasQueued()) << job;
    g.rng.ClearQueue();
  }
}

TEST_F(FlowEnemyTurn, SlotsActInOrderSkippingTheEmptyAndTheFallen) {
  Put(1, "イチ", 5, kIdleJob, kSleep);
  // The state is still sleep, so the slot has to be passed over on its 0 hp alone. Slot 3 is the
  // reverse: it has hp and is passed over for its empty name.
  Put(2, "ニ", 5, kIdleJob, kSleep).hp = 0;  // fallen
  Put(3, "", 5, kIdleJob, kSleep);           // no name
  Put(4, "ヨン", 5, kIdleJob, kSleep);
  // One draw keeps each of the two sleepers asleep and the last is for the prompt; the skipped
  // slots use none.
  Draws({1, 1, 1});
  NextEnemyTurn(g);
  EXPECT_EQ(Said(), (std::vector<std::string>{"イチは眠っている････", "ヨンは眠っている････", "ソラの攻撃"}));
  EXPECT_EQ(g.turn_slot, 0);
}

TEST_F(FlowEnemyTurn, OnlySlotThreeAliveGoesStraightToIt) {
  Put(3, "サン", 5, kIdleJob);
  // A leftover target shows that the prompt sets it back to 0.
  g.target = 2;
  Draws({kIdleDraw, 1});
  NextEnemyTurn(g);
  EXPECT_EQ(Said(), (std::vector<std::string>{"サンの攻撃", "サンは何もしなかった", "ソラの攻撃"}));
  EXPECT_EQ(g.turn_slot, 0);
  EXPECT_EQ(g.target, 0);
}

TEST_F(FlowEnemyTurn, AHeroAtZeroFallsAfterTheNextActionThatContinues) {
  // A confused hero's own blow left 0 hp; the magic wall goes on to the end check.
  g.my.hp = 0;
  // An odd sum shows the rounding: 999 halved is 499.
  g.my.money = 999;
  g.my.sp_name = Sj("風");
  Put(1, "イチ", 5, 26);
  Put(2, "ニ", 5, kIdleJob);
  // Job 26 maps 3 to action 30, the wall, which goes on to the end check. The fall there ends the
  // chain, so slot 2 gets no number, and the 0 is used for the music of the dungeon the hero
  // returns to.
  Draws({3, 0});  // the magic wall; dungeon music lumo0
  NextEnemyTurn(g);
  EXPECT_FALSE(g.rng.HasQueued());
  EXPECT_TRUE(SaidInOrder({"イチの攻撃", "イチは魔法の壁に包まれた", "ソラは死んでしまった",
                           "ソラの精霊【風】が奪われた", "お金が1/2になった\\r････復活した"}));
  EXPECT_FALSE(SaidAny("ニの攻撃"));
  EXPECT_EQ(g.my.money, 499);
  // Defeat leads back to the map and not to the hero's prompt, so the command panel must stay
  // hidden.
  EXPECT_FALSE(Waiting());
  EXPECT_TRUE(Showing("map_box"));
}

}  // namespace
}  // namespace sora::test
