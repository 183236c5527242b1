// The special techniques 17..24: no power bonus, the onion's sleep, stealing, crying, cards,
// eating and the stars.
#include "tech_fixture.h"

namespace sora::test {
namespace {

using Msgs = std::vector<std::string>;

// Runs the special effects one at a time through Effect, with scripted draws deciding each
// outcome, and compares the messages and the resulting battle values. In most tables the first
// draw selects the row and later draws supply its details, so their order matters. Attack and
// magic power are both 5, so a power bonus given by mistake would raise a blow by 10. SetUpHero
// wipes those two values, so a test that calls it and needs them must set them again. The card
// tests build on the same hero.
class TechSpecial : public BattleTest {
 protected:
  TechSpecial() {
    g.my.atk = 5;  // never added to these techniques
    g.my.mag = 5;
  }
};

TEST_F(TechSpecial, Dekopin2GetsOnlyTheAttributeBonusAndIsReflected) {
  g.my.sp = 20;  // d = 2 x 2 x 2 + 1 = 9
  // Against a sun enemy the hero's water adds 2 x 2 = 4, giving 9 + 4 = 13.
  g.my.water = 2;
  Foe(1, "アサ", 100, 1);
  Draws({1});
  Effect(17, 2);
  EXPECT_EQ(Said(), (Msgs{"13ダメージ与えた"}));
  EXPECT_EQ(g.enemy[1].hp, 87);

  host.ClearTranscript();
  // A draw of 0 is the critical hit. It multiplies the base before the attribute bonus is added: 9
  // x 4 + 4 = 40, not 13 x 4 = 52.
  Draws({0});
  Effect(17, 2);
  EXPECT_EQ(Said(), (Msgs{"でこぴん完成ｸﾘﾃｨｶﾙ！", "40ダメージ与えた"}));

  host.ClearTranscript();
  g.enemy[1].state = kReflect;
  Draws({1});
  Effect(17, 2);
  // The reflected blow is the bare 9, without the bonus for the enemy's attribute, and the enemy
  // keeps its 47.
  EXPECT_EQ(Said(), (Msgs{"でこぴんは反射された！", "9のダメージを受けた"}));
  EXPECT_EQ(g.my.hp, 91);
  EXPECT_EQ(g.enemy[1].hp, 47);
}

// The blow lands either way, and the draw decides only the sleep: 0 brings it, 1 does not.
TEST_F(TechSpecial, OnionSwordMayPutTheTargetToSleep) {
  g.my.sp = 10;  // 2 x 2 + 5 = 9
  Foe(1, "アサ", 100);
  Draws({1});
  Effect(18, 2);
  EXPECT_EQ(Said(), (Msgs{"9ダメージ与えた"}));
  EXPECT_EQ(g.enemy[1].state, kNone);
  host.ClearTranscript();
  Draws({0});
  Effect(18, 2);
  EXPECT_EQ(Said(), (Msgs{"9ダメージ与えた", "タマネギ登場", "敵を眠らせた"}));
  EXPECT_EQ(g.enemy[1].state, kSleep);
}

// The enemy without an attribute takes 5 div 3 = 1, the water enemy 5 + 1 x 2 = 7, and the angel 5
// because the hero has no demon. The empty slot is skipped, and the target is left on the last
// enemy struck.
TEST_F(TechSpecial, SylviaSwordAThirdAgainstNoAttribute) {
  g.my.sp = 15;  // b = 2 x 1 + 3 = 5
  Foe(1, "アサ", 50, 0);
  Foe(2, "ヒル", 50, 2);
  Empty(3);
  Foe(4, "ヨル", 50, 4);
  g.my.sun = 1;
  Effect(19, 1, 0);
  EXPECT_EQ(Said(), (Msgs{"1ダメージ与えた", "7ダメージ与えた", "5ダメージ与えた"}));
  EXPECT_EQ(g.target, 4);
}

// The first draw chooses the outcome: 0 failure, 1 a find, 2 gold. The rest are item rows to try,
// or the amount of gold.
struct StealCase {
  const char* what;
  std::vector<i32> draws;
  Msgs said;
  i32 money;
};

TEST_F(TechSpecial, StealFailsFindsOrTakesGold) {
  g.tables.item[7].name = Sj("月の石");
  g.tables.item[9].name = Sj("星の砂");
  // Holding row 9 makes the search reject it. Row 8 is rejected because it has no name, so the
  // third try reaches row 7.
  g.my.item[9] = 1;
  // clang-format off
  const StealCase cases[] = {
      {"failure", {0}, {"＞コッソリと\\r↓\\r↓\\r↓", "↓\\r↓\\r↓\\r失敗した！"}, 1000},
      {"a find: held, then nameless, then row 7", {1, 9, 8, 7},
       {"＞コッソリと\\r↓\\r↓\\r↓", "↓\\r↓\\r↓\\rソラは【月の石】を見つけた！"}, 1000},
      {"gold", {2, 199}, {"＞コッソリと\\r↓\\r↓\\r↓", "金塊199円を盗んだ"}, 1199},
  };
  // clang-format on
  for (const StealCase& c : cases) {
    SCOPED_TRACE(c.what);
    host.ClearTranscript();
    g.my.money = 1000;
    Foe(1, "アサ", 50);
    for (i32 v : c.draws) g.rng.Queue(v);
    Effect(20, 1);
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(g.my.money, c.money);
    EXPECT_EQ(g.enemy[1].hp, 50);
    ExpectDrawsUsed();
  }
  // The item found in the second row of the table stays with the hero, since only the money is
  // reset between rows. A second find of row 7 would therefore be rejected as held.
  EXPECT_EQ(g.my.item[7], 1);
}

TEST_F(TechSpecial, StealFindsNothingWhenEveryNamedRowIsHeld) {
  g.tables.item[3].name = Sj("月の石");
  g.my.item[3] = 1;
  // The 1 chooses a find and the 3 is the first row tried. With the 254 redraws the search makes
  // 255 tries, then gives up with the same message as an ordinary failure.
  Draws({1, 3});
  DrawsRepeated(3, 254);  // each redraw meets the held row again
  Effect(20, 1);
  EXPECT_EQ(Said().back(), "↓\\r↓\\r↓\\r失敗した！");
  ExpectDrawsUsed();
}

// The boss battle decides the answer, so none is scripted. With turn_slot at 4 no enemy is left to
// act, and the hero's prompt follows at once.
TEST_F(TechSpecial, CryInABossBattleIsIgnoredAndTheEnemiesActAtOnce) {
  g.boss_fight = 1;
  g.turn_slot = 4;
  Foe(1, "オウ", 50);
  EXPECT_EQ(Effect(21, 10), TechFlow::kHandedOver);
  EXPECT_EQ(Said(), (Msgs{"ソラは泣いた", "「えーんえーん」", "敵は無視した", kHeroPrompt}));
}

// One answer to the crying. An empty check means that the messages alone are compared.
struct CryCase {
  i32 r;
  Msgs said;  // after the crying
  std::function<void(Game&)> check;
};

// Level 10 allows every answer from 0 to 10. The gains are measured from SetUpHero's values: 1 + 5
// spirits, 100 + 15 hit points and 1000 + 100 money.
TEST_F(TechSpecial, CryAnswerTable) {
  // clang-format off
  const CryCase cases[] = {
      {0, {"敵は無視した"}, nullptr},
      {1, {"敵は無視した"}, nullptr},
      {2, {"ヒル「もっと強くなるんだよ」", "精霊を5増やしてくれた"}, [](Game& game) { EXPECT_EQ(game.my.sp, 6); }},
      {4, {"ヒル「もっと強くなるんだよ」", "精霊を5増やしてくれた"}, [](Game& game) { EXPECT_EQ(game.my.sp, 6); }},
      {3, {"ヒル「イタイのイタイのとんでけー」", "傷をなおしてくれた"}, [](Game& game) { EXPECT_EQ(game.my.hp, 115); }},
      {8, {"ヒル「イタイのイタイのとんでけー」", "傷をなおしてくれた"}, [](Game& game) { EXPECT_EQ(game.my.hp, 115); }},
      {5, {"敵が同情して100円くれた"}, [](Game& game) { EXPECT_EQ(game.my.money, 1100); }},
      {7, {"敵が同情して100円くれた"}, [](Game& game) { EXPECT_EQ(game.my.money, 1100); }},
      {6, {"ヒル「よしよしもう泣かないで？", "敵は降伏した"}, [](Game& game) { EXPECT_EQ(game.enemy[2].hp, 0); }},
      {9, {"ヒル「泣くなっうるさい！」"}, [](Game& game) { EXPECT_EQ(game.enemy[2].state, kNone); }},
      {10, {"ヒル「なんてうるさい！！耳が！！」", "敵全員を眠らせた！"},
       [](Game& game) {
         EXPECT_EQ(game.enemy[1].state, kSleep);
         EXPECT_EQ(game.enemy[2].state, kSleep);
         EXPECT_EQ(game.enemy[3].state, kNone);  // fallen: not asleep
       }},
  };
  // clang-format on
  for (const CryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << c.r);
    host.ClearTranscript();
    // The hero is reset because these gains would otherwise add up from row to row.
    SetUpHero();
    Foe(1, "アサ", 50);
    Foe(2, "ヒル", 50);
    Foe(3, "ユウ", 0);
    Draws({1, c.r});  // the pick finds slot 2
    EXPECT_EQ(Effect(21, 10, 1), TechFlow::kClose);
    Msgs expected{"ソラは泣いた", "「えーんえーん」"};
    expected.insert(expected.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(Said(), expected);
    // The crying picks its own enemy: the call aimed at slot 1, but the draw moved the target to
    // slot 2.
    EXPECT_EQ(g.target, 2);
    if (c.check) c.check(g);
    ExpectDrawsUsed();
  }
}

// Answers are drawn from L + 1 values, so level 1 gives only 0 or 1, and both mean being ignored.
// The 5 is deliberately too large, so that the exception reveals the range.
TEST_F(TechSpecial, CryAtLevelOneCanOnlyBeIgnored) {
  Foe(1, "アサ", 50);
  Draws({0, 5});  // the pick, then an answer past 0..L
  try {
    Effect(21, 1, 1);
    ADD_FAILURE() << "the answer was drawn from more than 0..1";
  } catch (const RandomSource::ScriptedValueOutOfRange& e) {
    EXPECT_EQ(e.range, 2);
  }
}

// Cards are item rows counted from 256 by the enemy's job, so job 12 gives row 268. Row 283 is the
// last card, for job 27.
class TechCard : public TechSpecial {
 protected:
  TechCard() {
    g.tables.item[256 + 12].name = Sj("ゴブのカード");
    g.tables.item[283].name = Sj("名残のカード");
    Foe(1, "ゴブ", 50).job = 12;
  }
};

// The card succeeds one in 12 - L: Random(2) at level 10, Random(11) at level 1.
TEST_F(TechCard, ASuccessTurnsTheTargetIntoItsCard) {
  Draws({{0, 2}});
  Effect(22, 10);
  EXPECT_EQ(Said(),
            (Msgs{"成功確率60％\\r↓\\r↓\\r↓", "↓\\r↓\\rゴブをカードに変えた！", "「ゴブのカード」を入手した!"}));
  EXPECT_EQ(g.my.item[268], 1);
  // Becoming a card takes all the enemy's hit points.
  EXPECT_EQ(g.enemy[1].hp, 0);
}

// The draw succeeds, but a card already held is not taken again. The hero is restored to the
// maximum of 200 instead, and the enemy stays in the battle.
TEST_F(TechCard, AHeldCardRestoresTheHeroAndLeavesTheEnemy) {
  g.my.item[268] = 1;
  Draws({{0, 2}});
  Effect(22, 10);
  EXPECT_EQ(Said(), (Msgs{"成功確率60％\\r↓\\r↓\\r↓", "↓\\r↓\\rこのカードはもう持っている\\r↓\\r↓\\r↓\\rHp回復"}));
  EXPECT_EQ(g.my.hp, 200);
  EXPECT_EQ(g.enemy[1].hp, 50);
}

TEST_F(TechCard, AFailureAndTheBossBattleWithoutADraw) {
  Draws({{1, 11}});
  Effect(22, 1);
  EXPECT_EQ(Said(), (Msgs{"成功確率10％\\r↓\\r↓\\r↓", "↓\\r↓\\r失敗した！"}));
  ExpectDrawsUsed();
  host.ClearTranscript();
  // In a boss battle the chance shown is 0, and even level 10 fails.
  g.boss_fight = 1;
  Effect(22, 10);
  EXPECT_EQ(Said(), (Msgs{"成功確率0％\\r↓\\r↓\\r↓", "↓\\r↓\\r失敗した！"}));
  EXPECT_EQ(g.enemy[1].hp, 50);
}

// The row is kept within 256 to 283: job 31 would give 287 and becomes 283, and job -300 would
// give -44 and becomes 256.
TEST_F(TechCard, KindsPastTheLastCardUseItAndNegativeKindsTheFirst) {
  g.enemy[1].job = 31;
  Draws({{0, 2}});
  Effect(22, 10);
  EXPECT_EQ(g.my.item[283], 1);
  EXPECT_EQ(Said().back(), "「名残のカード」を入手した!");
  Foe(1, "ゴブ", 50).job = -300;
  Draws({{0, 2}});
  Effect(22, 10);
  EXPECT_EQ(g.my.item[256], 1);
}

// The draw r picks the taste, and check looks at the one part of the hero that it changes.
struct TasteCase {
  i32 r;
  Msgs said;  // after the bite
  std::function<void(const tmy&)> check;
};

// The bite is half the enemy's hit points less one: 41 div 2 - 1 = 19, leaving 22.
TEST_F(TechSpecial, EatBitesHalfTheHitPointsThenTastes) {
  // clang-format off
  const TasteCase cases[] = {
      {0, {"ソラのＨＰが完全回復した"}, [](const tmy& my) { EXPECT_EQ(my.hp, 200); }},
      {1, {"｢まずいっ！｣", "HPが半減した"}, [](const tmy& my) { EXPECT_EQ(my.hp, 50); }},
      {2, {"｢ガフガフ｣", "MPが完全回復した"}, [](const tmy& my) { EXPECT_EQ(my.mp, 60); }},
      {3, {"｢いけるっ！｣", "【攻撃力】が1上がった"}, [](const tmy& my) { EXPECT_EQ(my.atk, 6); }},
      {4, {"｢おいしいっ！｣", "【防御力】が1上がった"}, [](const tmy& my) { EXPECT_EQ(my.def, 1); }},
      {5, {"｢美味っ！｣", "【魔力】が1上がった"}, [](const tmy& my) { EXPECT_EQ(my.mag, 6); }},
      {6, {"｢げえええっ！｣", "【攻撃力】が1下がった"}, [](const tmy& my) { EXPECT_EQ(my.atk, 4); }},
      {7, {"｢・・・♪｣", "【運】が1上がった"}, [](const tmy& my) { EXPECT_EQ(my.luck, 1); }},
      {8, {"｢んっ？｣", "精霊に獣の魂が宿った！"},
       [](const tmy& my) {
         EXPECT_EQ(my.sp, 2);
         EXPECT_EQ(SjisToUtf8(my.sp_name), "獣神ｲﾘｭｰｶﾞ");
       }},
      {9, {"｢いい味！｣", "属性<太陽>が1上がった"}, [](const tmy& my) { EXPECT_EQ(my.sun, 1); }},
  };
  // clang-format on
  for (const TasteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "taste " << c.r);
    host.ClearTranscript();
    SetUpHero();
    // SetUpHero has just set both powers to 0. The tastes that raise or lower them expect to start
    // from 5.
    g.my.atk = 5;
    g.my.mag = 5;
    Foe(1, "ゴブ", 41);
    Draws({c.r});
    Effect(23, 1);
    Msgs expected{"ソラはゴブの体を食べた！", "19ダメージ与えた"};
    expected.insert(expected.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(Said(), expected);
    EXPECT_EQ(g.enemy[1].hp, 22);
    c.check(g.my);
  }
}

// 1 div 2 - 1 = -1, and taking away -1 raises the enemy to 2. There is no minimum damage here.
TEST_F(TechSpecial, EatingAnEnemyWithOneHitPointFeedsIt) {
  Foe(1, "ゴブ", 1);
  Draws({7});
  Effect(23, 1);
  EXPECT_EQ(Said().at(1), "-1ダメージ与えた");
  EXPECT_EQ(g.enemy[1].hp, 2);
}

// The draw r picks what the hero sees, and stars is the total held afterwards, counted from 0.
struct StarCase {
  i32 r;
  Msgs said;  // after the first look
  i32 stars;
};

TEST_F(TechSpecial, LookingUpAtTheStars) {
  // clang-format off
  const StarCase cases[] = {
      {0, {"ソラ「一番星みっけ」", "星を1コ手に入れた"}, 1},
      {1, {"ソラ「わあ、星がたくさん」", "星を7コ手に入れた"}, 7},
      {2, {"ソラ「今日は曇ってて星がミエナイ」"}, 0},
      {3, {"ソラ「星よ、歌え！」", "17ダメージ与えた", "17ダメージ与えた"}, 0},
  };
  // clang-format on
  for (const StarCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "look " << c.r);
    host.ClearTranscript();
    g.my.star = 0;
    g.my.sp = 10;  // song: (1 + 1) x 7 + 3
    Foe(1, "アサ", 50);
    Foe(2, "ヒル", 0);
    Foe(3, "ユウ", 50);
    Draws({c.r});
    Effect(24, 7, 0);
    Msgs expected{"ソラ「星が奇麗だな・・・・」"};
    expected.insert(expected.end(), c.said.begin(), c.said.end());
    EXPECT_EQ(Said(), expected);
    EXPECT_EQ(g.my.star, c.stars);
  }
  // These values come from the song, which must stay the last row because every row sets up the
  // enemies anew. Both living enemies lose 17, 50 - 17 = 33, and the fallen one between them gets
  // no message.
  EXPECT_EQ(g.enemy[1].hp, 33);
  EXPECT_EQ(g.enemy[3].hp, 33);
}

}  // namespace
}  // namespace sora::test
