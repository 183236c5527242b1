// ダンス: the fifteen outcomes, and how many of them the level opens.
#include "tech_fixture.h"

namespace sora::test {
namespace {

using Msgs = std::vector<std::string>;

// Runs technique 16 with its outcome chosen by scripted draws, then compares the spoken lines and
// the changed fields with expected values. SetUpBattle lays out a living enemy, one at zero hit
// points but not marked dead, one marked dead and an empty slot, so an outcome has to tell these
// apart. The constructor builds this battle for each test, and the table loop builds it again
// after each case because the checks hold absolute values.
class TechDance : public BattleTest {
 protected:
  TechDance() { SetUpBattle(); }

  void SetUpBattle() {
    SetUpHero();
    tmy& my = g.my;
    my.exp = 50;
    my.atk = 3;
    my.def = 4;
    my.sun = 1;
    my.water = 2;
    my.demon = 3;
    my.angel = 4;
    Foe(1, "アサ", 50);
    Foe(2, "ヒル", 0);                // down in this action
    Foe(3, "ユウ", 0).state = kDead;  // defeated earlier
    Empty(4);
  }
};

// r is the first draw and picks the outcome; more holds what that outcome draws next, such as the
// 0 that picks slot 1. said is the whole transcript, so an extra line fails the case.
struct DanceCase {
  i32 r;
  std::vector<i32> more;
  Msgs said;
  std::function<void(Game&)> check;
};

TEST_F(TechDance, OutcomeTable) {
  // clang-format off
  const DanceCase cases[] = {
      {0, {}, {"ソラの経験値が30上昇した"}, [](Game& game) { EXPECT_EQ(game.my.exp, 80); }},
      {1, {}, {"なにも起こらなかった････"}, [](Game& game) { EXPECT_EQ(game.my.hp, 100); }},
      {2, {0}, {"精霊達がアサに味方した", "アサの精霊が100増えた"},
       [](Game& game) {
         EXPECT_EQ(game.enemy[1].sp, 101);
         EXPECT_EQ(SjisToUtf8(game.enemy[1].sp_name), "精霊神");
         EXPECT_EQ(game.target, 1);
       }},
      {3, {}, {"大地震が起きた！", "ソラと敵達は傷を負った"},
       [](Game& game) {
         EXPECT_EQ(game.enemy[1].hp, 5);
         EXPECT_EQ(game.my.hp, 100);
       }},
      {4, {}, {"地球と太陽の位置が逆転する", "ソラの属性<太陽>と<水>、<魔>と<天使>がそれぞれ入れ替わった"},
       [](Game& game) {
         EXPECT_EQ(game.my.sun, 2);
         EXPECT_EQ(game.my.water, 1);
         EXPECT_EQ(game.my.demon, 4);
         EXPECT_EQ(game.my.angel, 3);
       }},
      {5, {}, {"ソラの【攻撃力】が1上昇した", "Mpが０になってしまった"},
       [](Game& game) {
         EXPECT_EQ(game.my.atk, 4);
         EXPECT_EQ(game.my.mp, 0);
       }},
      {6, {}, {"ソラの【防御力】が1上昇した", "Mpが０になってしまった"},
       [](Game& game) {
         EXPECT_EQ(game.my.def, 5);
         EXPECT_EQ(game.my.mp, 0);
       }},
      {7, {}, {"ソラに眠る過去の記憶が呼び覚まされた", "【過去】が1上昇した", "【裏切り】が1上昇した"},
       [](Game& game) { EXPECT_EQ(game.my.atk, 3); }},
      {8, {0}, {"イナヅマが落ちた", "アサのHpを1にした"}, [](Game& game) { EXPECT_EQ(game.enemy[1].hp, 1); }},
      {9, {}, {"ソラのMpが30回復した"}, [](Game& game) { EXPECT_EQ(game.my.mp, 8 + 30); }},
      {10, {}, {"ソラの魔力が解放する！", "アサに80ダメージ与えた", "Mpが0になった"},
       [](Game& game) {
         EXPECT_EQ(game.enemy[1].hp, 50 - 80);
         EXPECT_EQ(game.my.mp, 0);
       }},
      {11, {}, {"魔人が現れた・・・・", "敵全員に100ダメージ与えた"}, [](Game& game) { EXPECT_EQ(game.enemy[1].hp, -50); }},
      {12, {}, {"女神が現れた・・・・", "敵全員からHpを50ずつ吸い取った"},
       [](Game& game) {
         EXPECT_EQ(game.enemy[1].hp, 0);
         EXPECT_EQ(game.my.hp, 150);
         EXPECT_EQ(game.target, 0);
       }},
      {13, {}, {"道化師が現れた・・・・", "ヒルが生き返った", "ユウが生き返った"},
       [](Game& game) {
         EXPECT_EQ(game.enemy[2].hp, 1);
         EXPECT_EQ(game.enemy[3].hp, 1);
         EXPECT_EQ(game.enemy[3].state, kNone);
         // The empty slot is marked dead like slot 3, but the revival must pass it over.
         EXPECT_EQ(game.enemy[4].hp, 0);
         EXPECT_EQ(game.enemy[4].state, kDead);
       }},
      {14, {}, {"？？？？？？？？？？？？？？？？？？？？？？", "「あなたにLv×100のお金を上げましょう」"},
       [](Game& game) { EXPECT_EQ(game.my.money, 2000); }},
  };
  // clang-format on
  for (const DanceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dance " << c.r);
    host.ClearTranscript();
    // Low enough for outcome 9 to add its whole 30: 8 + 30 = 38 fits under the maximum of 60,
    // while the usual 40 + 30 would not.
    g.my.mp = 8;
    Draws({c.r});
    for (i32 v : c.more) g.rng.Queue(v);
    g.target = 2;
    EXPECT_EQ(Effect(16, 10, 2), TechFlow::kClose);
    EXPECT_EQ(Said(), c.said);
    c.check(g);
    ExpectDrawsUsed();
    SetUpBattle();  // the next outcome starts from the same battle
  }
}

TEST_F(TechDance, TheLevelOpensTheOutcomes) {
  for (i32 L : {1, 4, 10}) EXPECT_EQ(RangeOfFirstDraw([&] { Effect(16, L, 1); }), L + 5) << "level " << L;
  // Effect aims at slot 1 and the oversized draw then throws, so a target of 0 shows that the
  // dance clears it before drawing.
  EXPECT_EQ(g.target, 0);
}

TEST_F(TechDance, ExperiencePastOneHundredGivesNoLevel) {
  g.my.exp = 95;
  // Outcome 0 adds 30 at technique level 1, as it does at level 10 in the table: 95 + 30 = 125.
  Draws({0});
  Effect(16, 1);
  EXPECT_EQ(g.my.exp, 125);
  EXPECT_EQ(g.my.lv, 10);
}

TEST_F(TechDance, TheClownWithNobodyFallenOnlyAppears) {
  Foe(2, "ヒル", 30);
  Foe(3, "ユウ", 30);
  // Outcome 13 needs a range of at least 14, so technique level 9 or more.
  Draws({13});
  Effect(16, 10);
  EXPECT_EQ(Said(), (Msgs{"道化師が現れた・・・・"}));
}

}  // namespace
}  // namespace sora::test
