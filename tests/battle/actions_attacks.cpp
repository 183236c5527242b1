// The enemies' attacks on the hero and the drains of the hero's resources.
#include "actions_fixture.h"

namespace sora::test {
namespace {

// Plays single enemy actions against the hero and compares messages, points and conditions with
// values worked out by hand. Where an action rolls, the test first queues the values with Draws,
// in the order the action takes them, then calls Act with the action's code. True from Act means
// that the turn ended at once, so the hero's prompt is already the last message. Said() gathers
// messages across calls, so a test that acts twice clears the transcript in between.
class ActionsAttacks : public ActionTest {};

// One flick and its strength: lv and sp go to the caster, draw is the single random value, and dmg
// is the damage before the bonuses of either side.
struct FlickCase {
  int code;
  i32 lv, sp, draw;
  const char* caption;
  i32 dmg;
};

// With place 2, the sun 1 against an enemy of the sun in target and def 1, the hero takes
// exactly the flick's dmg: + 4 - 2 - 2.
// clang-format off
const FlickCase kFlicks[] = {
    {0, 7, 30, 1, "でこぴん>Lv1でこぴん", 4},
    {0, 1, 1, 0, "でこぴん>Lv1でこぴん", 1},
    {0, 1, 1, 1, "でこぴん>Lv1でこぴん", 2},
    {1, 7, 30, 1, "でこぴん>でこぴんｸﾘﾃｨｶﾙ", 16},
    {23, 7, 30, 1, "でこぴん>Lv2でこぴん", 6},
    {31, 7, 30, 1, "でこぴん>\\r奥義ソラミンでこぴん", 15},
};
// clang-format on

TEST_F(ActionsAttacks, FlicksHurtTheHeroThroughTheDefences) {
  for (const FlickCase& c : kFlicks) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " lv " << c.lv);
    host.ClearTranscript();
    // Hit points go back to 100 in each round, because the check below subtracts one flick and not
    // the sum of those before it.
    g.my.hp = 100;
    g.d.place = 2;
    g.my.sun = 1;
    g.my.def = 1;
    g.enemy[1].attr = 1;
    E().lv = c.lv;
    E().sp = c.sp;
    Draws({c.draw});
    EXPECT_FALSE(Act(c.code));
    EXPECT_EQ(Said(), (Msgs{c.caption, std::to_string(c.dmg) + "のダメージを受けた"}));
    EXPECT_EQ(g.my.hp, 100 - c.dmg);
    ExpectDrawsUsed();
  }
}

TEST_F(ActionsAttacks, AReflectedFlickStrikesTheEnemyInTargetWithTheHerosBonuses) {
  for (const FlickCase& c : kFlicks) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " lv " << c.lv);
    host.ClearTranscript();
    g.my.state = kReflect;
    g.my.water = 3;
    g.my.atk = 2;
    g.cur_waza = 1;  // the hero's last technique was an attack
    Foe(1, "アサ", 50, 1);
    E().lv = c.lv;
    E().sp = c.sp;
    Draws({c.draw});
    EXPECT_FALSE(Act(c.code));
    // The hero's bonuses add 10 to the flick: code 0 at level 7 deals 4 + 6 + 4 = 14 and leaves
    // slot 1 with 36. The caster in slot 4 keeps its 50, since the blow goes to the target.
    const i32 dealt = c.dmg + 6 + 4;
    EXPECT_EQ(Said(), (Msgs{c.caption, "でこぴんを反射した！", std::to_string(dealt) + "ダメージ与えた"}));
    EXPECT_EQ(g.enemy[1].hp, 50 - dealt);
    EXPECT_EQ(E().hp, 50);
    EXPECT_EQ(g.my.hp, 100);
    EXPECT_EQ(g.my.state, kReflect);
  }
}

TEST_F(ActionsAttacks, AMissedFlickEndsTheTurnAtOnce) {
  EXPECT_TRUE(Act(6));
  EXPECT_EQ(Said(), (Msgs{"でこぴん>Lv1でこぴん\\r\\rミスした", kHeroPrompt}));
  EXPECT_EQ(g.my.hp, 100);
}

// The wall and the high def would show at once if they counted: the full 8 comes off the hero and
// nothing is thrown back.
TEST_F(ActionsAttacks, TrolleyGunIgnoresDefencesAndReflection) {
  g.my.state = kReflect;
  g.my.def = 5;
  g.d.place = 4;
  Draws({1});
  EXPECT_FALSE(Act(14));
  EXPECT_EQ(Said(), (Msgs{"機械>トロッコ銃", "8のダメージを受けた"}));
  EXPECT_EQ(g.my.hp, 92);
}

TEST_F(ActionsAttacks, FallingStarsPauseTwoHundredAndRestoreTheWait) {
  g.my.wait = 3;
  Draws({1, 4, 9});  // two stars of (4 + 1 + 7) div 4 and (9 + 1 + 7) div 4
  EXPECT_FALSE(Act(16));
  EXPECT_EQ(Said(), (Msgs{"占星術>光り輝く星", "星が降る\\r3ダメージ受けた", "星が降る\\r4ダメージ受けた"}));
  // The first value, 1, gives two stars, and their 3 + 4 = 7 come off 100. The cost of 3 leaves
  // the caster 17 of its 20.
  EXPECT_EQ(g.my.hp, 93);
  EXPECT_EQ(E().mp, 17);
  EXPECT_EQ(g.my.wait, 3);
  ExpectDrawsUsed();
}

// The hero takes the damage the caster has taken, but is left with 1 when that would fell him:
// at exactly his hit points too.
TEST_F(ActionsAttacks, DarkDragonReturnsTheCastersDamageButNeverFellsTheHero) {
  const struct {
    i32 heroHp, casterHp;  // the caster's most is 100
    i32 dmg;
  } cases[] = {
      {10, 50, 9},
      {50, 50, 49},  // the damage at or above the hero's hit points leaves him 1
      {51, 50, 50},
      {10, 100, 0},  // one below them strikes whole; an unhurt caster does nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.heroHp << ", caster " << c.casterHp);
    host.ClearTranscript();
    g.my.hp = c.heroHp;
    E().hp = c.casterHp;
    E().mp = 20;
    EXPECT_FALSE(Act(17));
    EXPECT_EQ(Said(),
              (Msgs{"竜言語魔法>ダークドラゴン", "ボスのダメージ分" + std::to_string(c.dmg) + "ダメージ受けた"}));
    EXPECT_EQ(g.my.hp, c.heroHp - c.dmg);
    EXPECT_EQ(E().mp, 18);
  }
}

TEST_F(ActionsAttacks, NecromancyDrainsTheHeroIntoTheCaster) {
  EXPECT_FALSE(Act(18));  // (3 + 7 + 6) div 3
  EXPECT_EQ(Said(), (Msgs{"禁呪>ネクロマンス", "5のダメージを吸い取られた"}));
  EXPECT_EQ(g.my.hp, 95);
  // What the hero loses the caster gains: 16 div 3 = 5, so 100 falls to 95 and 50 rises to 55.
  EXPECT_EQ(E().hp, 55);
  EXPECT_EQ(g.target, 4);
}

TEST_F(ActionsAttacks, MoonlightByItsShownChance) {
  Draws({0, 0});  // r = 0: a sure success
  EXPECT_FALSE(Act(19));
  EXPECT_EQ(Said(), (Msgs{"ｍ法>月光", "成功確率100％\\r↓\\r↓\\r↓", "↓\\r↓\\rソラのHpが1/2にされた！"}));
  EXPECT_EQ(g.my.hp, 50);

  host.ClearTranscript();
  Draws({9, 3});  // r = 9: one in ten, and this one fails
  EXPECT_TRUE(Act(19));
  EXPECT_EQ(Said(), (Msgs{"ｍ法>月光", "成功確率10％\\r↓\\r↓\\r↓", "↓\\r↓\\r失敗した", kHeroPrompt}));
  EXPECT_EQ(g.my.hp, 50);

  // The shown chance is 100 div (r + 1), rounded down: r = 2 gives 33 and r = 6 gives 14.
  const std::pair<i32, i32> shown[] = {{1, 50}, {2, 33}, {3, 25}, {4, 20}, {5, 16}, {6, 14}, {7, 12}, {8, 11}};
  for (auto [r, p] : shown) {
    host.ClearTranscript();
    // Each cast costs 3. Without the refill the 14 points left by the two casts above would run
    // out within the eight rounds.
    E().mp = 20;
    g.my.hp = 1;
    Draws({r, 0});
    EXPECT_FALSE(Act(19));
    EXPECT_EQ(Said().at(1), "成功確率" + std::to_string(p) + "％\\r↓\\r↓\\r↓");
    EXPECT_EQ(g.my.hp, 0);  // left for the end check to find
  }
}

TEST_F(ActionsAttacks, FairyImpBurstsQuartersTheCastersSpiritsAndMayHealTheHero) {
  g.my.state = kReflect;  // no reflection test for this blow
  Draws({0, 1});
  EXPECT_FALSE(Act(20));
  EXPECT_EQ(Said(), (Msgs{"妖精術>インプ", "精霊【闇の精】達の妖精力が爆発する", "16のダメージを受けた",
                          "ボスの精霊が23減少した"}));
  EXPECT_EQ(g.my.hp, 84);
  // A quarter, rounded down, is what stays: 30 div 4 = 7, so the message reports 30 - 7 = 23 lost.
  EXPECT_EQ(E().sp, 7);
  EXPECT_EQ(E().mp, 15);
  EXPECT_EQ(g.my.state, kReflect);

  host.ClearTranscript();
  Draws({1, 0});
  Act(20);
  EXPECT_EQ(Said().back(), "ソラは癒し状態になった");
  // Regeneration replaces the reflection that the first burst left in place.
  EXPECT_EQ(g.my.state, kRegen);
}

TEST_F(ActionsAttacks, TrueSlapVolley) {
  g.my.wait = 3;
  // The first value, 2, gives three slaps; the others give 8 div 4 = 2, 12 div 4 = 3 and 9 div 4 =
  // 2, together 7.
  Draws({2, 0, 4, 1});  // three slaps of (r + 1 + 7) div 4
  EXPECT_FALSE(Act(22));
  EXPECT_EQ(Said(), (Msgs{"ビンタ>真ビンタ", "2ダメージ受けた", "3ダメージ受けた", "2ダメージ受けた"}));
  EXPECT_EQ(g.my.hp, 93);
  EXPECT_EQ(g.my.wait, 3);
  ExpectDrawsUsed();
}

TEST_F(ActionsAttacks, SlapKingdomShowsFourEqualBlowsAndTakesFourTimesOne) {
  Draws({1, 2, 0});  // two slaps: n = 2 + 3, then 0 + 3
  EXPECT_FALSE(Act(29));
  EXPECT_EQ(Said(), (Msgs{"ビンタ>\\r奥義ビンタ・キングダム",
                          "5ダメージ受けた\\r5ダメージ受けた\\r5ダメージ受けた\\r5ダメージ受けた",
                          "3ダメージ受けた\\r3ダメージ受けた\\r3ダメージ受けた\\r3ダメージ受けた"}));
  EXPECT_EQ(g.my.hp, 100 - 20 - 12);
}

TEST_F(ActionsAttacks, SpiritCutterMayTakeTheHeroBelowZero) {
  g.my.sp = 3;
  Draws({1});  // 1 + 30 div 25 + 7
  EXPECT_FALSE(Act(15));
  EXPECT_EQ(Said(), (Msgs{"スターソード>ブッカ・ブー刀", "ソラの精霊が9削られた"}));
  // The loss of 9 is taken whole from 3, with no floor at 0.
  EXPECT_EQ(g.my.sp, -6);
}

TEST_F(ActionsAttacks, MagicPointDrainFeedsTheCaster) {
  Draws({4});
  EXPECT_FALSE(Act(25));
  EXPECT_EQ(Said(), (Msgs{"Mpが10吸い取られた"}));
  EXPECT_EQ(g.my.mp, 30);
  EXPECT_EQ(E().mp, 30);
  EXPECT_EQ(g.target, 4);

  host.ClearTranscript();
  g.my.mp = 5;
  Draws({0});
  Act(25);
  // The drain is the draw plus 6, and the caster gains all 6 although the hero had only 5.
  EXPECT_EQ(Said(), (Msgs{"Mpが6吸い取られた"}));
  EXPECT_EQ(g.my.mp, 0);  // the refresh shows no less than 0
  EXPECT_EQ(E().mp, 36);
}

// One code past the last flick and one below zero: both return false without a message.
TEST_F(ActionsAttacks, ACodeOutsideTheRepertoireDoesNothing) {
  EXPECT_FALSE(Act(32));
  EXPECT_FALSE(Act(-1));
  EXPECT_TRUE(Said().empty());
}

}  // namespace
}  // namespace sora::test
