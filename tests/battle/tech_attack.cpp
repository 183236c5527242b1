// The attack techniques 1..8: their formulas, criticals, attribute turns, reflection and costs.
#include "tech_fixture.h"

namespace sora::test {
namespace {

using Msgs = std::vector<std::string>;

class TechAttack : public BattleTest {};

// でこぴん and 剣術 share a shape: a base, a critical chance, a blow; only the flick is reflected.
struct FlickCase {
  const char* what;
  int n;
  i32 L, sp, state, draw;
  Msgs said;
  i32 enemyHp, heroHp;
};

TEST_F(TechAttack, DekopinAndSwordWithCriticalsAndReflection) {
  // clang-format off
  const FlickCase cases[] = {
      // d = 3 x (40 div 20 + 1) + 3 = 12, plus atk 2 x 2
      {"flick", 1, 3, 40, kNone, 1, {"16ダメージ与えた"}, 84, 100},
      {"critical flick", 1, 3, 40, kNone, 0, {"でこぴんｸﾘﾃｨｶﾙ！", "40ダメージ与えた"}, 60, 100},
      // back at the hero: 12 + place 3 x 2 - water 1 x 2 - def 1 x 2
      {"reflected flick", 1, 3, 40, kReflect, 1, {"でこぴんは反射された！", "14のダメージを受けた"}, 100, 86},
      // d = 2 x (25 div 10 + 1) + 5 = 11
      {"sword", 2, 2, 25, kNone, 3, {"15ダメージ与えた"}, 85, 100},
      {"sword is not reflected", 2, 2, 25, kReflect, 0, {"剣ｸﾘﾃｨｶﾙ！", "37ダメージ与えた"}, 63, 100},
  };
  // clang-format on
  for (const FlickCase& c : cases) {
    SCOPED_TRACE(c.what);
    host.ClearTranscript();
    g.my.hp = 100;
    g.my.atk = 2;
    g.my.water = 1;
    g.my.def = 1;
    g.d.place = 3;
    g.my.sp = c.sp;
    Foe(1, "ゴブ", 100, 2).state = c.state;
    Draws({c.draw});
    EXPECT_EQ(Effect(c.n, c.L), TechFlow::kClose);
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(g.enemy[1].hp, c.enemyHp);
    EXPECT_EQ(g.my.hp, c.heroHp);
    ExpectDrawsUsed();
  }
}

// 弓矢狼, 機械, けもの and 暗黒剣 turn on the target's attribute.
struct AttributeCase {
  const char* what;
  int n;
  i32 L, sp, attr;
  Msgs said;
  i32 enemyHp;
};

TEST_F(TechAttack, AttributeTurnsOfBowMachineBeastAndDarkSword) {
  // clang-format off
  const AttributeCase cases[] = {
      // c = 45 div 20 + 1 = 3
      {"bow, plain", 3, 4, 45, 0, {"13ダメージ与えた"}, 87},
      {"bow on a demon", 3, 4, 45, 3, {"あまり効かない", "5ダメージ与えた"}, 95},
      {"bow on an angel", 3, 4, 45, 4, {"効果増大", "37ダメージ与えた"}, 63},
      {"bow on the sun", 3, 4, 45, 1, {"13ダメージ与えた"}, 87},
      // b = 20 div 3 = 6; no atk bonus ever
      {"machine on the sun", 4, 3, 1, 1, {"23ダメージ与えた"}, 77},
      {"machine on no attribute", 4, 3, 1, 0, {"あまり効かない", "11ダメージ与えた"}, 89},
      // c = 30 div 15 + 1 = 3
      {"beast, plain", 6, 2, 30, 2, {"7ダメージ与えた"}, 93},
      {"beast on a demon", 6, 2, 30, 3, {"効果増大", "19ダメージ与えた"}, 81},
      {"beast on an angel", 6, 2, 30, 4, {"あまり効かない", "3ダメージ与えた"}, 97},
  };
  // clang-format on
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.what);
    host.ClearTranscript();
    g.my.lv = 20;
    g.my.sp = c.sp;
    g.my.state = kNone;
    Foe(1, "ゴブ", 100, c.attr);
    if (c.n == 4) g.my.atk = 5;
    else g.my.atk = 0;
    if (c.n == 6) Draws({1});  // the beast stays calm
    Effect(c.n, c.L);
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(g.enemy[1].hp, c.enemyHp);
    EXPECT_EQ(g.my.state, kNone);
    ExpectDrawsUsed();
  }
}

TEST_F(TechAttack, BeastCanLeaveTheHeroInFury) {
  g.my.sp = 1;
  Foe(1, "ゴブ", 100);
  Draws({0});
  Effect(6, 1);
  EXPECT_EQ(Said(), (Msgs{"2ダメージ与えた", "ソラは凶暴化した"}));
  EXPECT_EQ(g.my.state, kFury);
}

TEST_F(TechAttack, DarkSwordCostsTheHeroAFifthOfTheBlowBeforeBonuses) {
  g.my.sp = 9;  // b = 2, d = 2 x 2 + 5 = 9
  g.my.atk = 1;
  Foe(1, "ゴブ", 100, 2);
  Effect(5, 2);
  EXPECT_EQ(Said(), (Msgs{"11ダメージ与えた", "暗黒の契約\\r････2のダメージを受けた"}));
  EXPECT_EQ(g.enemy[1].hp, 89);
  EXPECT_EQ(g.my.hp, 98);

  host.ClearTranscript();
  g.my.atk = 0;
  Foe(1, "テン", 100, 4);  // b = 2 x 3 = 6, d = 17, price 4
  Effect(5, 2);
  EXPECT_EQ(Said(), (Msgs{"効果増大", "17ダメージ与えた", "暗黒の契約\\r････4のダメージを受けた"}));
  EXPECT_EQ(g.my.hp, 94);
}

TEST_F(TechAttack, StarSwordStrikesEveryLivingEnemyAThirdAgainstTheSun) {
  g.my.sp = 46;  // b = 10 + 2 + 1 = 13
  Foe(1, "アサ", 50, 1);
  Foe(2, "ヨル", 0);
  Foe(3, "ユウ", 50, 0);
  Empty(4);
  Effect(7, 1, 0);
  EXPECT_EQ(Said(), (Msgs{"4ダメージ与えた", "13ダメージ与えた"}));
  EXPECT_EQ(g.enemy[1].hp, 46);
  EXPECT_EQ(g.enemy[2].hp, 0);
  EXPECT_EQ(g.enemy[3].hp, 37);
  EXPECT_EQ(g.target, 3);
}

TEST_F(TechAttack, SlapAtLevelOneHitsTwiceAndWearsASpiritEachHit) {
  g.my.sp = 1;
  g.my.wait = 7;
  Foe(1, "ゴブ", 100);
  // hits 2 + Random(1); each hit: its spread, then the miss test
  Draws({0, 3, 5, 7, 0});
  const std::int64_t start = host.NowMs();
  Effect(8, 1);
  EXPECT_EQ(Said(), (Msgs{"電光石火ホトバシル", "4ダメージ与えた", "ミスした"}));
  EXPECT_EQ(g.enemy[1].hp, 96);
  EXPECT_EQ(g.my.sp, -1);
  EXPECT_EQ(g.my.wait, 7);
  // the first message pauses 7 ms, the volley's two 300 ms each, besides the typing
  EXPECT_GE(host.NowMs() - start, 7 + 600);
  ExpectDrawsUsed();
}

TEST_F(TechAttack, SlapVolleyKeepsStrikingTheSameFallenTarget) {
  g.my.sp = 150;  // c = 4, taken once
  Foe(1, "ゴブ", 10);
  Foe(2, "ヨル", 100);
  EXPECT_EQ(RangeOfFirstDraw([&] { Effect(8, 3); }), 3);  // 2..L+1 hits
  host.ClearTranscript();
  g.my.sp = 150;
  g.enemy[1].hp = 10;
  Draws({2, 0, 1, 1, 1, 2, 1, 3, 1});  // four hits of 12, 13, 14, 15
  Effect(8, 3);
  EXPECT_EQ(Said(), (Msgs{"電光石火ホトバシル", "12ダメージ与えた", "13ダメージ与えた", "14ダメージ与えた",
                          "15ダメージ与えた"}));
  EXPECT_EQ(g.enemy[1].hp, 10 - 54);
  EXPECT_EQ(g.enemy[2].hp, 100);
  EXPECT_EQ(g.my.sp, 146);
}

}  // namespace
}  // namespace sora::test
