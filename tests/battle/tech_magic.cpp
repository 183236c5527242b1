// The magic techniques 9..15: healing, stars, the dragon's word, the cat summons, the vampire,
// halving and the fairies' burst.
#include "tech_fixture.h"

namespace sora::test {
namespace {

using Msgs = std::vector<std::string>;

// Runs each magic effect through Effect, which sets cur_waza and the target and then calls
// RunTechniqueEffect, so one effect is seen alone. Random choices are scripted beforehand in the
// order the effect draws them. Afterwards the messages come from Said, and the hit points, states
// and spirits from g. Messages and stored values are checked separately because they can differ,
// as when healing at full health. The hero's 3 magic power makes DamageEnemy's bonus visible as 6
// extra points, so exact amounts show which techniques receive it.
class TechMagic : public BattleTest {
 protected:
  TechMagic() { g.my.mag = 3; }  // magic power that only DamageEnemy may add
};

TEST_F(TechMagic, HealReportsTheFullAmountAndClearsTheCondition) {
  g.my.sp = 45;  // h = 200 div 10 + 2 x 3 = 26
  g.my.state = kPoison;
  Effect(9, 2, 0);
  EXPECT_EQ(Said(), (Msgs{"ソラは26回復した", "ステータス状態が戻った"}));
  EXPECT_EQ(g.my.hp, 126);
  EXPECT_EQ(g.my.state, kNone);

  // At full health the message still names all 26 points, while the hit points stay at the maximum
  // of 200. The condition was cleared by the first call, so its message does not come again.
  host.ClearTranscript();
  g.my.hp = 200;
  Effect(9, 2, 0);
  EXPECT_EQ(Said(), (Msgs{"ソラは26回復した"}));
  EXPECT_EQ(g.my.hp, 200);
}

TEST_F(TechMagic, AstrologyWeighsEachStarByTheSlotThePreviousStarHit) {
  // The wait of 9 must survive the technique, which is checked below.
  g.my.sp = 30;  // b = 2 x L
  g.my.wait = 9;
  Foe(1, "アサ", 50, 0);
  Foe(2, "ヒル", 50, 1);
  // L = 1: two stars. Star 1 against slot 1 (no attribute): 2 + 3, falls on slot 2.
  // Star 2 against slot 2 (the sun): 2 div 3 = 0 without a draw, falls on slot 1.
  Draws({3, 1, 0});
  // The draws are used as 3 for the first star's extra damage, 1 for slot 2 and 0 for slot 1. At
  // level 1 the number of stars takes none of them, because 1 div 2 leaves nothing to choose from.
  Effect(10, 1, 1);
  EXPECT_EQ(Said(), (Msgs{"星が昇る\\rヒルに5ダメージ", "星が昇る\\rアサに0ダメージ"}));
  EXPECT_EQ(g.enemy[1].hp, 50);
  EXPECT_EQ(g.enemy[2].hp, 45);
  EXPECT_EQ(g.target, 1);
  EXPECT_EQ(g.my.wait, 9);
  ExpectDrawsUsed();
  // At level 5 the number of stars is the first draw, and its range is 5 div 2 = 2.
  EXPECT_EQ(RangeOfFirstDraw([&] { Effect(10, 5, 1); }), 2);  // 2 + Random(L div 2) stars
}

TEST_F(TechMagic, AstrologyStarsFindingNobodyStrikeTheBlankRecord) {
  g.my.sp = 15;  // b = 1
  Foe(1, "アサ", 0);
  Draws({4});
  // Each 0 points at slot 1, whose enemy has no hit points. After 151 such draws the star falls on
  // slot 0, which has no name, so the message has nothing before its particle.
  DrawsRepeated(0, 151);  // the search gives up
  Draws({2});
  DrawsRepeated(0, 151);
  Effect(10, 1, 1);
  EXPECT_EQ(Said(), (Msgs{"星が昇る\\rに5ダメージ", "星が昇る\\rに3ダメージ"}));
  // The second star is weighed by slot 0, which has no attribute, so it draws again: 1 + 4 = 5,
  // then 1 + 2 = 3, and 0 - 5 - 3 = -8. The hit points are not held at zero.
  EXPECT_EQ(g.enemy[0].hp, -8);
  EXPECT_EQ(g.target, 0);
  ExpectDrawsUsed();
}

// 200 - 150 = 50 is dealt exactly; the magic bonus would have made it 56. At full health the
// damage is 0 and is still announced, with no minimum of 1.
TEST_F(TechMagic, DragonWordDealsTheHerosMissingHitPointsWithoutBonus) {
  Foe(1, "ゴブ", 100, 2);
  g.my.hp = 150;
  Effect(11, 1);
  EXPECT_EQ(Said(), (Msgs{"50ダメージ与えた"}));
  EXPECT_EQ(g.enemy[1].hp, 50);
  host.ClearTranscript();
  g.my.hp = 200;
  Effect(11, 1);
  EXPECT_EQ(Said(), (Msgs{"0ダメージ与えた"}));
}

// 猫しょうかん at L = 2 with 31 spirits: d = 2 x 2 + 5 x 2 = 14.
TEST_F(TechMagic, CatSummonOnADemonHealsItAndTheEnemiesActAtOnce) {
  // Attribute 3 makes the enemy absorb the 14 points, 100 + 14 = 114, and no summon follows.
  Foe(1, "マオ", 100, 3);
  g.my.sp = 31;
  g.turn_slot = 4;  // nobody after: the hero side's turn comes straight away
  EXPECT_EQ(Effect(12, 2), TechFlow::kHandedOver);
  EXPECT_EQ(Said(), (Msgs{"マオは魔法を吸収した", "マオは14回復した", kHeroPrompt}));
  EXPECT_EQ(g.enemy[1].hp, 114);
}

TEST_F(TechMagic, CatSummonOnAnAngelHurtsTheHeroWithoutDefence) {
  Foe(1, "テン", 100, 4);
  g.my.sp = 31;
  // Through DamageHero, def 5 and angel 5 would take off 10 each and leave the minimum of 1.
  // Losing the whole 14 shows that this reflection bypasses that routine.
  g.my.def = 5;
  g.my.angel = 5;
  g.turn_slot = 4;
  EXPECT_EQ(Effect(12, 2), TechFlow::kHandedOver);
  EXPECT_EQ(Said(), (Msgs{"テンは魔法を反射した", "ソラは14ダメージ受けた", kHeroPrompt}));
  EXPECT_EQ(g.my.hp, 86);
  EXPECT_EQ(g.enemy[1].hp, 100);
}

// One row of the summon table: r is the draw that picks the summon, and the last five fields are
// the values expected once both the 14 damage and the summon have taken effect.
struct SummonCase {
  i32 r;
  std::vector<i32> more;  // draws of the summon itself
  Msgs said;              // after "14ダメージ与えた"
  i32 enemyHp, enemyState, heroHp, heroState, heroSp;
};

// An enemy that is neither demon nor angel first takes the 14, leaving 86, and then the summon
// acts. Limits differ by row: 86 - 200 is stored as -114, the 9999 hit leaves exactly 0, and the
// hero's 200 healing stops at the maximum of 200 while the enemy rises to 286.
TEST_F(TechMagic, CatSummonTable) {
  // clang-format off
  const SummonCase cases[] = {
      {0, {}, {"ｶﾞﾆｭﾒｰﾄが現れた。\\r「････牢ジカケを味わうがいい」", "ゴブは石化した"}, 86, kStone, 100, kNone, 31},
      {1, {}, {"アリランが現れた。\\r「････オレ、手助けスル」", "ゴブは毒を浴びた"}, 86, kPoison, 100, kNone, 31},
      {2, {}, {"ミルテが現れた。\\r「････あなたに癒しあれ」", "ソラは癒し状態になった"}, 86, kNone, 100, kRegen, 31},
      {3, {}, {"ジルが現れた。\\r「････俺の剣、うけてみよ」", "ジルの攻撃", "ゴブに200ダメージ与えた"},
       86 - 200, kNone, 100, kNone, 31},
      {4, {}, {"ｼｭｰﾃｨﾝｸﾞ･ﾌﾗﾜｰが現れた。\\r「････ボクは争いを好まない」", "ゴブは200回復した\\rソラは200回復した"},
       286, kNone, 200, kNone, 31},
      {5, {}, {"スターダストが現れた。\\r「････冒険という名の闇へ」", "スターダンスの攻撃", "ゴブのHpが1になった。",
               "ソラのHpが1/2になった。"}, 1, kNone, 50, kNone, 31},
      {6, {0}, {"ビクトリーが現れた。\\r「････にゃーーーん」", "ビクトリーの攻撃", "9999ダメージ与えた"},
       0, kNone, 100, kNone, 31},
      {6, {3}, {"ビクトリーが現れた。\\r「････にゃーーーん」", "ビクトリーの攻撃", "0ダメージ与えた"},
       86, kNone, 100, kNone, 31},
      {7, {}, {"シルヴィアが現れた。\\r「････力がほしいの？」", "ソラの精霊が20上昇した"}, 86, kNone, 100, kNone, 51},
      {8, {}, {"カオスが現れた。\\r「････真言に耐えられるかな？！」", "ゴブを混乱させた！"},
       86, kConfused, 100, kNone, 31},
      {9, {}, {"ソラミンが現れた。\\r「････でこぴんに勝てるのはでこぴんだけだ！」", "ソラは魔法の壁に包まれた！"},
       86, kNone, 100, kReflect, 31},
      {10, {}, {"誰も召喚されなかった"}, 86, kNone, 100, kNone, 31},
      {11, {}, {"グーグーが現れた。\\r「････夢見る？」", "ゴブを眠らせた！"}, 86, kSleep, 100, kNone, 31},
  };
  // clang-format on
  for (const SummonCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "summon " << c.r);
    host.ClearTranscript();
    // Rows change the hero's hit points, spirits and state, so each starts from the same values.
    g.my.hp = 100;
    g.my.sp = 31;
    g.my.state = kNone;
    Foe(1, "ゴブ", 100, 2);
    Draws({c.r});
    // The summon's own draws must queue behind its number, since the number is drawn first.
    for (i32 v : c.more) g.rng.Queue(v);
    EXPECT_EQ(Effect(12, 2), TechFlow::kClose);
    Msgs expected{"14ダメージ与えた"};
    expected.insert(expected.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(Said(), expected);
    EXPECT_EQ(g.enemy[1].hp, c.enemyHp);
    EXPECT_EQ(g.enemy[1].state, c.enemyState);
    EXPECT_EQ(g.my.hp, c.heroHp);
    EXPECT_EQ(g.my.state, c.heroState);
    EXPECT_EQ(g.my.sp, c.heroSp);
    ExpectDrawsUsed();
  }
}

// The amount is the same on both sides, 100 - 16 and 100 + 16, with no magic bonus added.
TEST_F(TechMagic, VampireDrainsTheTargetIntoTheHero) {
  g.my.max_hp = 150;
  g.my.sp = 20;  // d = 150 div 15 + 3 x 2 = 16
  Foe(1, "ゴブ", 100, 1);
  Effect(13, 3);
  EXPECT_EQ(Said(), (Msgs{"16のダメージを吸い取った"}));
  EXPECT_EQ(g.enemy[1].hp, 84);
  EXPECT_EQ(g.my.hp, 116);
}

TEST_F(TechMagic, HalvingShowsItsChanceAndHalvesEachLivingEnemyByItsOwnDraw) {
  Foe(1, "アサ", 1);
  Foe(2, "ヒル", 0);
  Foe(3, "ユウ", 51);
  Foe(4, "ヨル", 9);
  // Each pair is a value and the range it must be drawn from. There are three pairs for four slots
  // because the fallen enemy in slot 2 makes no draw.
  Draws({{0, 2}, {1, 2}, {0, 2}});  // one in 12 - L each, Random(2) at level 10
  Effect(14, 10, 0);
  EXPECT_EQ(Said(), (Msgs{"成功確率60％\\r↓\\r↓\\r↓", "↓\\r↓\\rアサのHpを1/2にした！", "↓\\r↓\\rユウ＞失敗した",
                          "↓\\r↓\\rヨルのHpを1/2にした！"}));
  // Halving drops the remainder, so 1 becomes 0 and can fell an enemy, and 9 becomes 4.
  EXPECT_EQ(g.enemy[1].hp, 0);
  EXPECT_EQ(g.enemy[3].hp, 51);
  EXPECT_EQ(g.enemy[4].hp, 4);
  EXPECT_EQ(g.target, 4);
  ExpectDrawsUsed();

  // The percentage shown is not the real chance. It equals 100 div (11 - L) up to level 8, for
  // example 100 div 7 = 14 at level 4, then is 40 at level 9 and 60 at level 10, where the draw is
  // one in two.
  const std::pair<i32, i32> shown[] = {{1, 10}, {2, 11}, {3, 12}, {4, 14}, {5, 16}, {6, 20}, {7, 25}, {8, 33}, {9, 40}};
  for (auto [L, p] : shown) {
    host.ClearTranscript();
    Foe(1, "アサ", 10);
    Empty(3);
    Empty(4);
    // The scripted value is out of range and stops the effect at its first draw, after the
    // percentage has been announced.
    EXPECT_EQ(RangeOfFirstDraw([&] { Effect(14, L, 0); }), 12 - L);
    EXPECT_EQ(Said().at(0), "成功確率" + std::to_string(p) + "％\\r↓\\r↓\\r↓");
  }
}

// Slot 3 is water, so the hero's sun adds 2 to the 26. The fallen enemy in slot 2 is passed over
// without a message.
TEST_F(TechMagic, FairyBurstStrikesAllAndSpendsTwoThirdsOfTheSpirits) {
  g.my.sp = 10;  // d = 5 x 2 + 10 = 20, plus magic power 3 x 2
  Foe(1, "アサ", 50);
  Foe(2, "ヒル", 0);
  Foe(3, "ユウ", 50, 2);
  g.my.sun = 1;
  Effect(15, 2, 0);
  EXPECT_EQ(Said(), (Msgs{"精霊【風の子】達の妖精力が爆発する", "26ダメージ与えた", "28ダメージ与えた",
                          "ソラの精霊が7減少した"}));
  EXPECT_EQ(g.enemy[1].hp, 24);
  EXPECT_EQ(g.enemy[3].hp, 22);
  EXPECT_EQ(g.my.sp, 3);

  // The spent share is rounded up: 10 spirits lose 7 and keep 3, and 2 spirits lose both.
  host.ClearTranscript();
  g.my.sp = 2;
  Effect(15, 2, 0);
  EXPECT_EQ(Said().back(), "ソラの精霊が2減少した");
  EXPECT_EQ(g.my.sp, 0);
}

}  // namespace
}  // namespace sora::test
